#pragma once

class QString;

// Metric-compatible stand-ins for the font families the windows name ("Courier New",
// "Courier New CYR", "Tahoma").
void installFontSubstitutes();

// A family is usable when it is installed or stands in for one that is (letter case aside).
bool fontIsAvailable(const QString& family);
