#pragma once

// Metric-compatible stand-ins for the font families the windows name ("Courier New",
// "Courier New CYR", "Tahoma").
void installFontSubstitutes();
