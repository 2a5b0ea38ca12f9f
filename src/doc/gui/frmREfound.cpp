#include "frmREfound.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QListView>
#include <QScreen>
#include <QStyledItemDelegate>

namespace
{

// With uniform rows the view asks one row for its size; this one answers with the width
// of the widest lines, so that the horizontal scroll bar reaches the end of every line.
class LineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The rows that may be the widest: the longest in characters.
    void setWidestCandidates(QList<int> rows)
    {
        m_candidates = std::move(rows);
        m_width = -1;
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (m_width < 0) {
            m_width = 0;
            for (const int row : m_candidates) {
                const QModelIndex candidate = index.model()->index(row, 0);
                m_width = std::max(m_width, QStyledItemDelegate::sizeHint(option, candidate).width());
            }
        }
        size.setWidth(std::max(size.width(), m_width));
        return size;
    }

private:
    QList<int> m_candidates;
    mutable int m_width = -1;
};

// Copies the selected lines as they are (all of them when none is selected), one per line.
class FoundView : public QListView
{
public:
    using QListView::QListView;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!event->matches(QKeySequence::Copy)) {
            QListView::keyPressEvent(event);
            return;
        }
        const auto* listing = static_cast<const FoundListModel*>(model());
        QModelIndexList rows = selectionModel()->selectedRows();
        if (rows.isEmpty()) {
            QGuiApplication::clipboard()->setText(listing->text());
            return;
        }
        std::sort(rows.begin(), rows.end());
        QStringList lines;
        for (const QModelIndex& row : rows)
            lines << listing->line(row.row());
        QGuiApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")));
    }
};

// The rows whose lines are longest in characters (a few hundred at most) and the title.
QList<int> longestRows(const FoundListModel& model)
{
    const QList<RegExpMatch>& matches = model.matches();
    auto length = [](const RegExpMatch& m) {
        qsizetype digits = 1;
        for (qsizetype p = m.firstIndex; p >= 10; p /= 10)
            ++digits;
        return digits + m.value.size();
    };
    qsizetype longest = 0;
    for (const RegExpMatch& m : matches)
        longest = std::max(longest, length(m));
    // In a proportional font a line a few characters shorter may still be wider.
    QList<int> rows{0};
    for (qsizetype i = 0; i < matches.size() && rows.size() < 400; ++i) {
        if (length(matches[i]) + 4 >= longest)
            rows << static_cast<int>(i + 1);
    }
    return rows;
}

} // namespace

frmREfound::frmREfound(QWidget* owner) : QWidget(owner, Qt::Tool)
{
    setObjectName(QStringLiteral("frmREfound"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Результаты поиска"));

    auto* view = new FoundView(this);
    txtFound = view;
    txtFound->setObjectName(QStringLiteral("txtFound"));
    txtFound->setModel(&m_model);
    txtFound->setUniformItemSizes(true);
    txtFound->setSelectionMode(QAbstractItemView::ExtendedSelection);
    txtFound->setEditTriggers(QAbstractItemView::NoEditTriggers);
    txtFound->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtFound->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtFound->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_lines = new LineDelegate(txtFound);
    txtFound->setItemDelegate(m_lines);

    const QFontMetrics fm(font());
    resize(fm.averageCharWidth() * 64, fm.lineSpacing() * 20);
}

frmREfound* frmREfound::open(QWidget* owner)
{
    for (frmREfound* w : owner->findChildren<frmREfound*>(QString(), Qt::FindDirectChildrenOnly)) {
        // A closed window waits for its deletion hidden.
        if (w->isVisible())
            return w;
    }
    return new frmREfound(owner);
}

void frmREfound::showListing(const FoundListModel::Texts& texts, QList<RegExpMatch> matches, const QString& caption)
{
    m_model.setListing(texts, std::move(matches));
    static_cast<LineDelegate*>(m_lines)->setWidestCandidates(longestRows(m_model));
    txtFound->scrollToTop();
    setWindowTitle(caption);
    show();
    if (!m_placed) {
        // Shown first, so that the frame counts.
        m_placed = true;
        const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    raise();
}

void frmREfound::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    txtFound->setGeometry(rect());
}
