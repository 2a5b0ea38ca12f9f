#include "PaneDocument.h"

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
    pane->setDocument(document.release());
}

} // namespace PaneDocument
