// An offset or scale entry as the user types it: read into the curve's
// adjustment pair, written back as entry text and read once more.
#include "FuzzSupport.h"

#include "model/OffsetEntry.h"
#include "platform/TextFormats.h"
#include "support/ScriptedPrompt.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace {

using namespace kurvato;
using namespace kurvato::fuzz;

void checkPair(bool rejected, char op, long double factor)
{
    if (op != ' ' && op != '*' && op != '/')
        fail("unknown operator");
    if (!std::isfinite(factor))
        fail("a factor that is not a finite number");
    if (rejected && (op != ' ' || factor != 0))
        fail("a rejected entry leaves a pair");
    if (op != ' ' && factor == 0)
        fail("a zero factor kept with its operator");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ScriptedPrompt prompt;
    char op = '?';
    long double factor = 12345;
    const bool rejected = ApplyOffsetEntry(text, op, factor, prompt) == OffsetEntryOutcome::Rejected;
    checkPair(rejected, op, factor);
    if (prompt.messages().size() > 1)
        fail("more than one message for one entry");

    // The pair written back reads as itself, to the fifteen digits shown.
    const std::string shown = formatOffsetPair(op, factor);
    char op2 = '?';
    long double factor2 = 12345;
    if (ApplyOffsetEntry(shown, op2, factor2, prompt) == OffsetEntryOutcome::Rejected)
        fail("an entry text written from a pair is refused");
    checkPair(false, op2, factor2);
    if (std::fabs(factor) >= LDBL_MIN) {
        if (op2 != op || std::fabs(factor2 - factor) > std::fabs(factor) * 1e-14L)
            fail("a pair written back reads as another pair");
    }
    readOffsetNumber(text);
    formatGeneral(factor);
    return 0;
}
