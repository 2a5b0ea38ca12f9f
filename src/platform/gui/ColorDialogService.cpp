/*
 * Shows Qt's colour dialog and turns the invalid colour it returns on a cancel into an empty
 * optional.
 */
#include "ColorDialogService.h"

#include <QColorDialog>

std::optional<QColor> QtColorDialogService::getColor(QWidget* parent, const QColor& initial)
{
    const QColor c = QColorDialog::getColor(initial, parent);
    if (!c.isValid())
        return std::nullopt;
    return c;
}
