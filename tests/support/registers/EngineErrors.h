#pragma once

#include "store/base/EngineError.h"

namespace ostrel::test {

// Runs fn and gives the engine error number it threw, 0 when it threw none.
template <typename Fn>
int errorOf(Fn&& fn) {
    try {
        fn();
    } catch (const store::EngineError& e) {
        return e.number();
    }
    return 0;
}

// Runs fn and gives the text of the engine error it threw, empty when it threw none.
template <typename Fn>
QString errorTextOf(Fn&& fn) {
    try {
        fn();
    } catch (const store::EngineError& e) {
        return e.text();
    }
    return {};
}

}  // namespace ostrel::test
