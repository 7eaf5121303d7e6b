#pragma once
// Permission tests as root: root reads every file whatever its mode bits, so
// while this guard lives the calling thread works without the capabilities
// that let it (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH). Capabilities belong to
// the thread, and the guard gives them back when it ends.

namespace kurvato::test {

class WithoutFileAccessOverride {
public:
    WithoutFileAccessOverride();
    ~WithoutFileAccessOverride();
    WithoutFileAccessOverride(const WithoutFileAccessOverride&) = delete;
    WithoutFileAccessOverride& operator=(const WithoutFileAccessOverride&) = delete;

    // True when mode bits now bind this thread: `probe` (a file without
    // any permission) cannot be opened. Tests skip otherwise.
    bool binds(const char* probe) const;

private:
    bool changed_ = false;
    unsigned saved_[2] = {0, 0};
};

} // namespace kurvato::test
