#include "MainLayout.h"

MainLayout MainLayout::designed()
{
    MainLayout l;
    l.txtTop = QRect(0, 0, 8175, 3855);
    l.fraMorz = QRect(0, 3840, 8175, 3375);
    l.optA = QRect(6720, 0, ArrowWidth, 375);
    l.optB = QRect(7080, 0, ArrowWidth, 375);
    l.txtBottom = QRect(0, LowerPaneTop, 7335, 2535);
    return l;
}

MainLayout MainLayout::apply(int W, int H, const MainLayout& current)
{
    MainLayout l = current;
    l.stepsDone = 0;
    // 1. The upper pane takes the upper half.
    if (W < 0 || H < 0)
        return l;
    l.txtTop = QRect(0, 0, W, H / 2);
    l.stepsDone = 1;
    // 2. The frame with the tool row and the lower pane takes the rest.
    const int frameHeight = H - l.txtTop.height();
    l.fraMorz = QRect(0, H / 2, W, frameHeight);
    l.stepsDone = 2;
    // 3. Both direction arrows at the right end of the tool row, on the same spot.
    const int arrowLeft = W - l.optA.width();
    l.optA.moveLeft(arrowLeft);
    l.optB.moveLeft(arrowLeft);
    l.stepsDone = 3;
    // 4. The lower pane reaches 5 twips past the frame's lower edge, where the frame clips it.
    const int lowerHeight = frameHeight - LowerPaneGap;
    if (lowerHeight < 0)
        return l;
    l.txtBottom = QRect(l.txtBottom.left(), l.txtBottom.top(), l.fraMorz.width(), lowerHeight);
    l.stepsDone = 4;
    return l;
}

QRect Twips::toPixels(const QRect& twips, double dpi)
{
    const int x = toPixels(twips.x(), dpi);
    const int y = toPixels(twips.y(), dpi);
    // Edges are converted, not sizes, so neighbours stay flush.
    return {x, y, toPixels(twips.x() + twips.width(), dpi) - x, toPixels(twips.y() + twips.height(), dpi) - y};
}
