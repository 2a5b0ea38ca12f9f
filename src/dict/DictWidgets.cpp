/*
 * Small factories that give the dictionary windows a common look: a Tahoma font, a flat push
 * button drawn as an underlined link, and a tool button with a 16 x 16 icon from the resources.
 * Each widget is created with the given parent, which owns it.
 */
#include "DictWidgets.h"

#include <QFont>
#include <QIcon>
#include <QPushButton>
#include <QToolButton>

namespace DictWidgets
{

QFont tahoma(qreal pointSize, bool bold)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

QPushButton* makeLink(QWidget* parent, const QString& name, const QString& text, qreal pointSize, bool centred)
{
    auto* link = new QPushButton(text, parent);
    link->setObjectName(name);
    link->setFlat(true);
    link->setAutoDefault(false);
    link->setCursor(Qt::PointingHandCursor);
    QFont f = tahoma(pointSize);
    f.setUnderline(true);
    link->setFont(f);
    // The #name selector limits the style to this one button, and both %1 markers take the name.
    // %2 is the text alignment: "center" when centred, else "left".
    link->setStyleSheet(QStringLiteral("QPushButton#%1 { color: palette(highlight); border: none; padding: 0px; "
                                       "text-align: %2; background: transparent; }"
                                       "QPushButton#%1:focus { outline: 1px dotted palette(highlight); }")
                            .arg(name, centred ? QStringLiteral("center") : QStringLiteral("left")));
    return link;
}

QToolButton* makePictureButton(QWidget* parent, const QString& name, const QString& icon)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    // The icon name is the file name in the resources without its extension, for example "open"
    // gives ":/icons/open.svg".
    b->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(icon)));
    b->setIconSize(QSize(16, 16));
    // With autoRaise off, the button frame is always drawn, not only on hover.
    b->setAutoRaise(false);
    return b;
}

} // namespace DictWidgets
