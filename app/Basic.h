#pragma once
// Log writer base carried by every object of the view chain (placeholder, to
// be completed with the splash screen and message boxes).
#include <QString>

class QSplashScreen;

class Basic : public QString {
public:
    Basic();
    virtual ~Basic();

    // Appends a line to the log; kinds 1-4 also show a box.
    void Trace(const QString &text, int kind = 0);

    // Message-box texts, filled by the main view.
    QString text2;
    QString title;
    // Splash screen, owned by this object.
    bool splashShown = false;
    QSplashScreen *splash = nullptr;
};

// Time-stamped diagnostic line with the thread id.
void TraceDiag(const QString &text);
