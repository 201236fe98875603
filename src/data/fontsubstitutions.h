#pragma once

// The forms ask for Windows font families. On Linux these map them to the Debian fonts
// that stand in for them (fonts-wqy-microhei, fonts-liberation2), inside the process, so
// that no fontconfig file needs changing. Call once, before the first widget is built.
void installFontSubstitutions();
