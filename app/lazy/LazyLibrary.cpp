/*
 * Loads a library on the first lookup, keeps its handle for later ones and resolves functions by
 * name. A library or function that can't be found ends the process, so callers get a usable
 * pointer or don't return.
 */
#include "app/lazy/LazyLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace ostrel::app {

namespace {
[[noreturn]] void fail(const char* what, const char* name) {
    std::fprintf(stderr, "ostrel: %s: %s\n", what, name ? name : "");
    std::fflush(stderr);
    // _Exit runs no static destructors or exit handlers and need not flush streams, hence the
    // flush before it.
    std::_Exit(127);
}
}  // namespace

void* LazyLibrary::function(const char* name) {
    // One mutex serves every LazyLibrary object, so two threads can't both find handle_ null and
    // load twice.
    static std::mutex loading;
    const std::lock_guard<std::mutex> lock(loading);
    if (!handle_) {
        // Local: its names never stand in for the program's own.
        handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
        if (!handle_) fail("can't load a library it needs", dlerror());
    }
    void* found = dlsym(handle_, name);
    if (!found) fail(soname_, name);
    return found;
}

}  // namespace ostrel::app
