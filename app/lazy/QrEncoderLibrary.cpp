// The QR encoder (libqrencode), loaded when the program first draws an item label.

#include <qrencode.h>

#include "app/lazy/LazyLibrary.h"

namespace {
ostrel::app::LazyLibrary qr("libqrencode.so.4");
}

extern "C" {
// clang-format off
OSTREL_LAZY_FUNCTION(qr, QRinput*, QRinput_new2, (int v, QRecLevel l), (v, l))
OSTREL_LAZY_FUNCTION(qr, int, QRinput_appendECIheader, (QRinput* i, unsigned int e), (i, e))
OSTREL_LAZY_FUNCTION(qr, int, QRinput_append, (QRinput* i, QRencodeMode m, int s, const unsigned char* d), (i, m, s, d))
OSTREL_LAZY_FUNCTION(qr, void, QRinput_free, (QRinput* i), (i))
OSTREL_LAZY_FUNCTION(qr, QRcode*, QRcode_encodeInput, (QRinput* i), (i))
OSTREL_LAZY_FUNCTION(qr, void, QRcode_free, (QRcode* c), (c))
// clang-format on
}
