#pragma once

#include <QString>
#include <vector>

namespace ostrel::reports {

// A QR code of a text, from libqrencode: the text as UTF-8 bytes under the ECI that names UTF-8,
// so a reader gives back the same letters, whatever they are; error correction level M.
class QrCode {
public:
    // Throws ReportFailure when the text is too long for any QR code.
    explicit QrCode(const QString& text);

    int width() const { return width_; }  // modules a side, without the quiet zone
    bool dark(int x, int y) const { return modules_[size_t(y) * size_t(width_) + size_t(x)]; }

private:
    int width_ = 0;
    std::vector<bool> modules_;
};

}  // namespace ostrel::reports
