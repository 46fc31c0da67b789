#pragma once

#include <QApplication>

// The application object: an error that escapes an event handler is shown in the error box and
// the program goes on, as with a message loop's own handler.
class FolvaneApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};
