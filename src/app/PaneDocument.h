#pragma once

#include <QString>
#include <memory>

class QPlainTextEdit;
class QTextDocument;
class QThread;

// A pane's document built away from the window: filling a document with a long text costs
// about as much per line as the rest of opening it, so a second core can fill one pane
// while the window's thread fills the other.
namespace PaneDocument {

// A document holding `text`, built on the calling thread and handed to `owner` (the
// window's thread). It has no layout yet; adopt() gives it the pane's.
std::unique_ptr<QTextDocument> build(const QString& text, QThread* owner);

// Makes `document` the pane's, with the settings of the document it replaces (font,
// margin, tab and wrap options, undo). The pane owns it as it owned the one it replaces.
void adopt(QPlainTextEdit* pane, std::unique_ptr<QTextDocument> document);

} // namespace PaneDocument
