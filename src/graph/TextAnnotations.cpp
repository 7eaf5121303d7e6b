/*
 * Keeps up to five texts laid over the graph and moves them through their stages. MesBox takes the
 * next entry or gives up the newest, MouseMove places it while it follows the pointer, and
 * MouseDown first drops and then fixes it. The entries work as a stack: the count in the viewer
 * state tells which one is newest, and DrawTextBoxes paints the shown ones up to that count.
 */
#include "graph/TextAnnotations.h"

#include "graph/TGrafU.h"

#include <algorithm>

namespace kurvato {

namespace {

constexpr int kTextBoxPoints = 15;

// The first character of a UTF-8 text.
std::string firstCharacter(const std::string& text)
{
    if (text.empty())
        return {};
    std::size_t n = 1;
    // Bytes of the form 10xxxxxx continue a character, so a two-byte letter such as "Ø" gives n =
    // 2.
    while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        ++n;
    return text.substr(0, n);
}

} // namespace

int TextAnnotations::count() const { return std::clamp(state_.TextBoxCount, 0, kMaxTextBoxes); }

TekstBox* TextAnnotations::newest()
{
    const int n = count();
    return n > 0 ? &TextBoxes[std::size_t(n)] : nullptr;
}

bool TextAnnotations::MesBox(const std::string& answer)
{
    if (!answer.empty()) {
        if (count() >= kMaxTextBoxes)
            return false;
        state_.TextBoxCount = count() + 1;
        TekstBox& box = TextBoxes[std::size_t(state_.TextBoxCount)];
        // The entry may have been used before, so every flag is set anew; X and Y keep their old
        // values until MouseMove.
        box.Text = answer;
        box.Shown = true;
        box.Following = true;
        box.Dropped = false;
        box.Fixed = false;
        // It shows up at the next movement of the pointer.
        return false;
    }
    // With none in use this is entry 0, which takes the writes and is never drawn.
    TekstBox& box = TextBoxes[std::size_t(count())];
    box.Shown = false;
    box.Following = false;
    box.Dropped = false;
    box.Fixed = true;
    state_.TextBoxCount = std::max(0, count() - 1);
    return true;
}

bool TextAnnotations::MouseDown()
{
    TekstBox* box = newest();
    if (!box || box->Fixed)
        return false;
    if (box->Following) {
        box->Following = false;
        box->Dropped = true;
    } else if (box->Dropped) {
        box->Fixed = true;
    }
    return true;
}

bool TextAnnotations::MouseMove(int x, int y)
{
    TekstBox* box = newest();
    if (!box || !box->Following)
        return false;
    box->X = x;
    box->Y = y;
    return true;
}

void TextAnnotations::DrawTextBoxes(const TGrafU& grafU, Canvas& canvas, int /*scaleX*/, int scaleY) const
{
    const int factorY = std::max(1, scaleY);
    for (int i = 1; i <= count(); ++i) {
        const TekstBox& box = TextBoxes[std::size_t(i)];
        if (!box.Shown)
            continue;
        canvas.setFont(kGraphFontFamily, kTextBoxPoints);
        canvas.setFontBold(true);
        canvas.setFontColour(0);
        // Measured on the canvas in device units; the position is logical.
        const int h = canvas.textHeight(firstCharacter(box.Text)) / factorY;
        // Y is the text's bottom row: with Y 100 and a height of 12 the top row is 89.
        grafU.TextAt(canvas, box.X, box.Y - h + 1, box.Text);
    }
    canvas.setFontBold(false);
    canvas.setFontColour(0);
}

} // namespace kurvato
