#pragma once

#include "doc/FindReplace.h"

#include <QWidget>

class QListView;
class QStyledItemDelegate;

// The results window of a regular-expression listing: one row per line of the listing in
// `txtFound`, which always fills the window. It lives from the first listing until the user
// closes it; each listing replaces its lines and caption and keeps its place and size.
class frmREfound : public QWidget
{
    Q_OBJECT

public:
    // A tool window of `owner`, which outlives it.
    explicit frmREfound(QWidget* owner);

    // The results window of `owner` that is open, or a new one, centred on the screen.
    static frmREfound* open(QWidget* owner);

    // Shows the listing with `caption` and brings the window up.
    void showListing(const FoundListModel::Texts& texts, QList<RegExpMatch> matches, const QString& caption);

    const FoundListModel& listing() const { return m_model; }

    QListView* txtFound = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    FoundListModel m_model;
    QStyledItemDelegate* m_lines = nullptr;
    bool m_placed = false;
};
