#pragma once
// The maker's name and web address, shown in the graph's footer (and the
// main window's caption).

#include "model/ViewerState.h"
#include "platform/DateTime.h"

#include <string>

namespace kurvato {

inline constexpr const char* kCompanyName = "BRONDAVIKS";
inline constexpr const char* kMakerWebAddress = "www.brondaviks.dk";

// The footer text; a batch run adds when the picture was made (UTC).
std::string FooterText(bool autoRun, DateTime nowUtc);

} // namespace kurvato
