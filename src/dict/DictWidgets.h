#pragma once

#include <QString>

class QFont;
class QPushButton;
class QToolButton;
class QWidget;

// Pieces the dictionary windows share.
namespace DictWidgets
{

// A text drawn as a link (highlight colour, underlined, hand pointer) that works as a button:
// it takes the focus, Space presses it and its "&" letter is a shortcut.
QPushButton* makeLink(QWidget* parent, const QString& name, const QString& text, qreal pointSize, bool centred = false);
// A 16 x 16 picture button with one of the compiled-in icons.
QToolButton* makePictureButton(QWidget* parent, const QString& name, const QString& icon);
// "Tahoma" at the given size, the dictionary windows' font.
QFont tahoma(qreal pointSize, bool bold = false);

} // namespace DictWidgets
