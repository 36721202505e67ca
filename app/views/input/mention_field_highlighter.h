#pragma once

#include "korvel_app_export.h"

#include <QSyntaxHighlighter>

class MentionTextEditingController;

// Paints the controller's runs into the field's document: highlighted tokens in the mention
// colours, custom emoji text hidden and shrunk to the room of the picture the view lays over it.
class KORVEL_APP_EXPORT MentionFieldHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    MentionFieldHighlighter(QTextDocument *document, MentionTextEditingController *controller);

protected:
    void highlightBlock(const QString &text) override;

private:
    MentionTextEditingController *m_controller;
};
