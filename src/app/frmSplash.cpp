/*
 * Builds the frameless start-up window and shows the progress of start-up in it. The constructor
 * sizes the window and places both labels in twips, converts them with the window's vertical
 * logical DPI, and centres the window on the primary screen. SetStep replaces the lower label's
 * text while start-up runs.
 */
#include "frmSplash.h"

#include "app/core/MainLayout.h"
#include "app/core/Version.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>

frmSplash::frmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    // Showing the splash does not take the focus from whatever window is active.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette pal = palette();
    // The background is the application palette's Base colour, not the usual window colour.
    pal.setColor(QPalette::Window, QApplication::palette().color(QPalette::Base));
    setPalette(pal);
    const int dpi = logicalDpiY();
    resize(Twips::toPixels(8535, dpi), Twips::toPixels(1080, dpi));

    lblApp = new QLabel(this);
    lblApp->setObjectName(QStringLiteral("lblApp"));
    lblApp->setAlignment(Qt::AlignCenter);
    QFont appFont(QStringLiteral("Courier New"));
    appFont.setPointSizeF(14.25);
    appFont.setBold(true);
    lblApp->setFont(appFont);
    lblApp->setGeometry(Twips::toPixels(QRect(0, 120, 8400, 615), dpi));
    lblStep = new QLabel(this);
    lblStep->setObjectName(QStringLiteral("lblStep"));
    lblStep->setAlignment(Qt::AlignCenter);
    QFont stepFont(QStringLiteral("Courier New"));
    stepFont.setPointSizeF(9.75);
    stepFont.setItalic(true);
    lblStep->setFont(stepFont);
    lblStep->setGeometry(Twips::toPixels(QRect(0, 720, 8340, 285), dpi));

    const Version v;
    lblApp->setText(QStringLiteral("TONVIK MORSE CODE EDITOR\nVersion %1. Please wait...").arg(v.text()));
    SetStep(QStringLiteral("Подождите!"));

    // Without a primary screen the window keeps the position it was created at.
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmSplash::SetStep(const QString& newText)
{
    lblStep->setText(newText);
    // repaint() paints at once instead of waiting for the event loop; a hidden window is skipped
    // because it has nothing to paint.
    if (isVisible())
        repaint();
}
