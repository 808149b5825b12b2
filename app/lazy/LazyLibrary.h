#pragma once

// A shared library the program loads the first time one of its functions is called, not at
// start: the libraries only some windows need (the server's client library, the old system's
// file reader, the QR encoder, the hash) would otherwise all be loaded, relocated and mapped
// before the main menu shows. The program's own definitions of their functions (the files
// beside this one) stand in for them at link time and hand each call on to the library's own.
// A library that can't be loaded ends the program with its reason, as a library missing at
// start does.

namespace ostrel::app {

class LazyLibrary {
public:
    explicit constexpr LazyLibrary(const char* soname) : soname_(soname) {}

    // The library's own function of that name, the library loaded first when it is not yet.
    void* function(const char* name);

private:
    const char* soname_;
    void* handle_ = nullptr;
};

}  // namespace ostrel::app

// Defines NAME with the parameters PARAMS, as the library's header declares it, handing the call
// with ARGS on to the library's own NAME, which is looked up once.
#define OSTREL_LAZY_FUNCTION(LIBRARY, RESULT, NAME, PARAMS, ARGS)                             \
    RESULT NAME PARAMS {                                                                      \
        static const auto own = reinterpret_cast<decltype(&NAME)>((LIBRARY).function(#NAME)); \
        return own ARGS;                                                                      \
    }
