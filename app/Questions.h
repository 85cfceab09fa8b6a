#pragma once
// Questions and notices that do not wait: the box is shown and the caller goes
// on at once, so that no tick or frame is held while the user reads it. The box
// function that tests install with SetMessageBoxFunction (app/Basic.h) answers
// at once instead.
#include <QString>

#include <functional>

class QWidget;

// Asks a Yes/No question: a question box is shown over parent (alone when
// parent is null); answered runs once, from the event loop, with true when the
// user chose Yes (No, Escape and closing the box give false). The box, named
// "questionBox", deletes itself.
void AskQuestion(QWidget *parent, const QString &title, const QString &text,
                 std::function<void(bool yes)> answered);

// Tells the user something: a box of kind (2 information, 4 warning, as
// ShowMessageBox) with an OK button, named "noticeBox", that deletes itself.
void TellUser(QWidget *parent, int kind, const QString &title, const QString &text);
