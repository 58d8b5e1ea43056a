// Finding a window's controls by object name, for the tests, the benchmarks and the screenshot
// tool: the window keeps its controls to itself and may replace one (a renewed view), so each
// use looks the control up again.
#pragma once

#include <QLatin1String>
#include <QObject>

#include <stdexcept>
#include <string>

namespace brantolo::test {

// The window's child of that type and object name. Throws std::logic_error naming the control
// when there is none, so that a test fails there instead of following a null pointer.
template <typename T>
T* control(const QObject& window, const char* name) {
    T* found = window.findChild<T*>(QLatin1String(name));
    if (found == nullptr)
        throw std::logic_error(std::string("no control ") + name + " of type " +
                               T::staticMetaObject.className());
    return found;
}

}  // namespace brantolo::test
