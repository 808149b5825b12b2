// The old system's file reader (libmdb), loaded when the program first looks inside a Jet file.

// glib, which the reader's header includes inside its extern "C", needs these first.
#include <type_traits>
#include <utility>

#include <mdbtools.h>

#include "app/lazy/LazyLibrary.h"

namespace {
ostrel::app::LazyLibrary mdb("libmdb.so.3");
}

extern "C" {
// clang-format off
OSTREL_LAZY_FUNCTION(mdb, MdbHandle*, mdb_open, (const char* f, MdbFileFlags m), (f, m))
OSTREL_LAZY_FUNCTION(mdb, void, mdb_close, (MdbHandle* h), (h))
OSTREL_LAZY_FUNCTION(mdb, void, mdb_set_date_fmt, (MdbHandle* h, const char* f), (h, f))
OSTREL_LAZY_FUNCTION(mdb, void, mdb_set_bind_size, (MdbHandle* h, size_t s), (h, s))
OSTREL_LAZY_FUNCTION(mdb, GPtrArray*, mdb_read_catalog, (MdbHandle* h, int t), (h, t))
OSTREL_LAZY_FUNCTION(mdb, int, mdb_is_user_table, (MdbCatalogEntry* e), (e))
OSTREL_LAZY_FUNCTION(mdb, MdbTableDef*, mdb_read_table, (MdbCatalogEntry* e), (e))
OSTREL_LAZY_FUNCTION(mdb, GPtrArray*, mdb_read_columns, (MdbTableDef* t), (t))
OSTREL_LAZY_FUNCTION(mdb, void, mdb_free_tabledef, (MdbTableDef* t), (t))
OSTREL_LAZY_FUNCTION(mdb, int, mdb_rewind_table, (MdbTableDef* t), (t))
OSTREL_LAZY_FUNCTION(mdb, int, mdb_bind_column, (MdbTableDef* t, int c, void* b, int* l), (t, c, b, l))
OSTREL_LAZY_FUNCTION(mdb, int, mdb_fetch_row, (MdbTableDef* t), (t))
OSTREL_LAZY_FUNCTION(mdb, double, mdb_get_double, (void* b, int o), (b, o))
// clang-format on
}
