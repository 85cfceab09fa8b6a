#pragma once
// Qt's own translation of a language narrowed to the texts of Qt's widgets and dialogs: the file
// dialog, the buttons and titles of the message boxes, the menus of the text fields, the layout
// direction. Qt's other texts (the descriptions of file, socket and network errors) stay English:
// the program writes them into its log, which is written in English whatever the interface speaks.
#include <QTranslator>

class QtDialogsTranslator : public QTranslator
{
  public:
    using QTranslator::QTranslator;
    // The loaded translation of the text when its context is one of Qt's widgets or dialogs; a null
    // text (untranslated) otherwise.
    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
};
