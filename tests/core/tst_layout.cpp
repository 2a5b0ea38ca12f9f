/*
 * Checks MainLayout::apply, which takes a client width and height and the designed layout and
 * returns new rectangles for the upper pane, the frame (fraMorz), the lower pane and the options
 * optA and optB. stepsDone counts how many resizing steps ran. The file also checks Twips
 * conversion to and from pixels.
 */
#include "app/core/MainLayout.h"

#include <QtTest>

class TestLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rule_data();
    void rule();
    void tooSmallStopsWithoutChange();
    void twipsToPixels();
};

void TestLayout::rule_data()
{
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::addColumn<QRect>("top");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("bottom");
    QTest::addColumn<int>("arrowLeft");
    // The upper pane gets H / 2 and the frame takes the rest below it, so 6000 splits into 3000
    // and 3000 while the odd 6001 gives the frame 3001. The lower pane's height follows the frame
    // one for one (2645 to 2646), and both options sit at 9000 - 375 = 8625.
    QTest::newRow("9000 x 6000") << 9000 << 6000 << QRect(0, 0, 9000, 3000) << QRect(0, 3000, 9000, 3000)
                                 << QRect(0, 360, 9000, 2645) << 8625;
    QTest::newRow("odd height") << 9000 << 6001 << QRect(0, 0, 9000, 3000) << QRect(0, 3000, 9000, 3001)
                                << QRect(0, 360, 9000, 2646) << 8625;
}

void TestLayout::rule()
{
    QFETCH(int, W);
    QFETCH(int, H);
    QFETCH(QRect, top);
    QFETCH(QRect, frame);
    QFETCH(QRect, bottom);
    QFETCH(int, arrowLeft);
    const MainLayout l = MainLayout::apply(W, H, MainLayout::designed());
    // Four steps mean the whole layout ran; the next test shows 3 and 0 for runs that stop early.
    QCOMPARE(l.stepsDone, 4);
    QCOMPARE(l.txtTop, top);
    QCOMPARE(l.fraMorz, frame);
    QCOMPARE(l.txtBottom, bottom);
    QCOMPARE(l.optA.left(), arrowLeft);
    QCOMPARE(l.optB.left(), arrowLeft);
    QCOMPARE(l.optA.top(), 0);
}

void TestLayout::tooSmallStopsWithoutChange()
{
    const MainLayout before = MainLayout::designed();
    // The frame is lower than the lower pane's gap: the pane keeps its size.
    const MainLayout low = MainLayout::apply(3000, 600, before);
    // The split into halves still happens (300 of 600); only the step that resizes the lower pane
    // is skipped.
    QCOMPARE(low.stepsDone, 3);
    QCOMPARE(low.txtTop, QRect(0, 0, 3000, 300));
    QCOMPARE(low.txtBottom, before.txtBottom);
    // A negative area (a minimised window) changes nothing at all.
    const MainLayout none = MainLayout::apply(-15, -15, before);
    QCOMPARE(none.stepsDone, 0);
    QCOMPARE(none.txtTop, before.txtTop);
    QCOMPARE(none.fraMorz, before.fraMorz);
}

void TestLayout::twipsToPixels()
{
    // 1440 twips make an inch, so at 96 DPI 375 twips are 375 * 96 / 1440 = 25 pixels, and 600
    // pixels come back as 9000 twips.
    QCOMPARE(Twips::toPixels(1440, 96), 96);
    QCOMPARE(Twips::toPixels(375, 96), 25);
    QCOMPARE(Twips::fromPixels(600, 96), 9000);
    // Neighbouring rectangles stay flush after conversion at an odd DPI.
    const QRect a = Twips::toPixels(QRect(0, 0, 3000, 3000), 120);
    const QRect b = Twips::toPixels(QRect(0, 3000, 3000, 3001), 120);
    QCOMPARE(a.bottom() + 1, b.top());
}

QTEST_GUILESS_MAIN(TestLayout)
#include "tst_layout.moc"
