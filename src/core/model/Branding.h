#pragma once
// The maker's name, banner line, web addresses and logo: one place for every
// window, sheet and page that shows them. The addresses live under the reserved
// .example domain.
#include <string>

namespace vantrel::branding {

inline constexpr const char* kMakerName = "Kesto";
// The program's own name: window titles, the settings store, files it draws.
inline constexpr const char* kProgramName = "Vantrel";

// One line naming the maker, its postal address, telephone, fax and web address:
// the footer of the screen sheet and the line under the title on paper.
inline constexpr const char* kBannerLine =
    "Kesto Antenna Works, 1480 Larchmont Road, Eastfield, ME 04000   "
    "Tel (555) 010-2760   Fax (555) 010-2761   www.kesto.example";

// Opened by the web link label at the foot of the sheet.
inline constexpr const char* kHomePageAddress = "https://www.kesto.example/";
// Opened from the upgrade dialog.
inline constexpr const char* kDownloadPageAddress = "https://www.kesto.example/downloads/vantrel/";
// What the link label names: the web address as people type it.
inline constexpr const char* kWebAddress = "www.kesto.example";

// The link label's caption: " Web: " and the address in capitals.
inline std::string LinkCaption() {
  std::string caption = " Web: ";
  for (const char* p = kWebAddress; *p; ++p)
    caption += (*p >= 'a' && *p <= 'z') ? static_cast<char>(*p - 'a' + 'A') : *p;
  return caption;
}

// The name canvases know the logo picture by (the sheet's Image1 and the page's logo).
inline constexpr const char* kLogoImage = "logo";

}  // namespace vantrel::branding
