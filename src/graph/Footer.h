#pragma once
// The graph's footer: the maker's name and web address.

#include "model/ViewerState.h"
#include "platform/DateTime.h"
#include "platform/ProgramInfo.h" // kCompanyName, kMakerWebAddress

#include <string>

namespace kurvato {

// The footer text; a batch run adds when the picture was made (UTC).
std::string FooterText(bool autoRun, DateTime nowUtc);

} // namespace kurvato
