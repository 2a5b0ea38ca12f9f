#pragma once

#include <QRect>

// The main window's resize rule, in twips (1/1440 inch). Given the inner area W x H and the
// geometry the controls have now, it gives their new geometry. The steps run in order and
// the first one that would give a negative size stops the rest, whose controls keep the
// geometry they had (a very low or minimised window).
struct MainLayout {
    // Designed sizes that the rule relies on.
    static constexpr int ArrowWidth = 375;    // optA, optB
    static constexpr int LowerPaneTop = 360;  // txtBottom inside fraMorz
    static constexpr int LowerPaneGap = 355;  // fraMorz height minus txtBottom height

    QRect txtTop;    // in the window's inner area
    QRect fraMorz;   // in the window's inner area
    QRect optA;      // inside fraMorz
    QRect optB;      // inside fraMorz
    QRect txtBottom; // inside fraMorz
    int stepsDone = 0;

    // Geometry as designed (window 10770 x 5010).
    static MainLayout designed();
    static MainLayout apply(int W, int H, const MainLayout& current);
};

namespace Twips {
inline int toPixels(int twips, double dpi)
{
    return static_cast<int>(twips * dpi / 1440.0 + (twips >= 0 ? 0.5 : -0.5));
}
inline int fromPixels(int pixels, double dpi)
{
    return static_cast<int>(pixels * 1440.0 / dpi + 0.5);
}
QRect toPixels(const QRect& twips, double dpi);
} // namespace Twips
