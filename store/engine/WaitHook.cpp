/*
 * Keeps the process's one wait hook in an atomic pointer, loaded once per run so that clearing it
 * meanwhile can't cause a null call.
 */
#include "store/engine/WaitHook.h"

#include <atomic>

namespace ostrel::store {

namespace {

std::atomic<WaitHook::Hook> installed{nullptr};

}  // namespace

void WaitHook::set(Hook hook) {
    installed.store(hook);
}

bool WaitHook::isSet() {
    return installed.load() != nullptr;
}

void WaitHook::run(Phase phase) {
    if (const Hook hook = installed.load()) hook(phase);
}

}  // namespace ostrel::store
