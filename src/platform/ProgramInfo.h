#pragma once
// Who made the program and where to find them: shown in the window
// caption, the splash's about box, the system dialog and the graph's footer.

namespace kurvato {

inline constexpr const char* kCompanyName = "BRONDAVIKS";
inline constexpr const char* kMakerWebAddress = "www.brondaviks.dk";
inline constexpr const char* kProgramTitle = "BRONDAVIKS KURVATO ver 1.23";
inline constexpr const char* kAuthorMark = "Kurvato-projektet";
inline constexpr const char* kMakerEmail = "kurvato@brondaviks.dk";

} // namespace kurvato
