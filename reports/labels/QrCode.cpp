/*
 * Encodes a text with libqrencode and copies the finished symbol into a flat row-by-row table of
 * dark and light modules, so nothing of the library's outlives the constructor.
 */
#include "reports/labels/QrCode.h"

#include <qrencode.h>

#include <memory>

#include "reports/outcome/ReportFailure.h"
#include "reports/outcome/ReportStatus.h"

namespace ostrel::reports {

namespace {

constexpr unsigned Utf8Eci = 26;

struct InputFree {
    void operator()(QRinput* input) const { QRinput_free(input); }
};
struct CodeFree {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

}  // namespace

QrCode::QrCode(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // Version 0 lets the library pick the smallest symbol that holds the data.
    std::unique_ptr<QRinput, InputFree> input(QRinput_new2(0, QR_ECLEVEL_M));
    bool ascii = true;
    for (char c : bytes)
        if (uchar(c) >= 0x80) ascii = false;
    std::unique_ptr<QRcode, CodeFree> code;
    // The ECI header applies to the data after it, so it has to be appended first; plain ASCII
    // reads the same without it.
    if (input && (ascii || QRinput_appendECIheader(input.get(), Utf8Eci) == 0) &&
        QRinput_append(input.get(), QR_MODE_8, int(bytes.size()),
                       reinterpret_cast<const unsigned char*>(bytes.constData())) == 0)
        code.reset(QRcode_encodeInput(input.get()));
    if (!code)
        throw ReportFailure(status::OutputFailed,
                            QStringLiteral("The QR code of \"%1\" could not be made.").arg(text));
    width_ = code->width;
    modules_.resize(size_t(width_) * size_t(width_));
    // Only the lowest bit of a module's byte tells dark from light.
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i] = code->data[i] & 1;
}

}  // namespace ostrel::reports
