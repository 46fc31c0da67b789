/*
 * Reports a std::exception that escapes an event handler and answers the event as not handled.
 */
#include "app/FolvaneApplication.h"

#include "foundation/ErrorReporting.h"

#include <exception>

bool FolvaneApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ReportError(error.what());
    }
    return false;
}
