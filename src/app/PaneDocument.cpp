#include "PaneDocument.h"

#include <QAccessible>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QThread>

namespace PaneDocument {

std::unique_ptr<QTextDocument> build(const QString& text, QThread* owner)
{
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    document->setPlainText(text);
    document->moveToThread(owner);
    return document;
}

void adopt(QPlainTextEdit* pane, std::unique_ptr<QTextDocument> document)
{
    const QTextDocument* old = pane->document();
    document->setDefaultFont(old->defaultFont());
    document->setDocumentMargin(old->documentMargin());
    document->setDefaultTextOption(old->defaultTextOption());
    document->setUseDesignMetrics(old->useDesignMetrics());
    document->setIndentWidth(old->indentWidth());
    document->setDefaultCursorMoveStyle(old->defaultCursorMoveStyle());
    document->setUndoRedoEnabled(old->isUndoRedoEnabled());
    document->setDocumentLayout(new QPlainTextDocumentLayout(document.get()));
    // The pane deletes a document it owns when the next one comes, and with itself.
    document->setParent(old->parent());
    const int removed = old->characterCount() - 1;
    pane->setDocument(document.release());
    // An edit in the pane tells a screen reader what changed; a new document does not, so the
    // change is told here as the pane would tell a replacement of its whole text.
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(pane, 0, QString(removed, u' '), pane->document()->toRawText());
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace PaneDocument
