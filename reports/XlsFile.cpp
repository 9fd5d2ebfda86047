#include "reports/XlsFile.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <mutex>

#include "reports/ExportWriters.h"

namespace kv {

bool XlsBytes(const ExportTable& t, const std::string& sheetName, std::string& out, std::string& error) {
  std::string stream;
  if (!Biff8WorkbookStream(t, sheetName, stream, error)) return false;
  // A stream below the mini-stream limit is padded, as Excel writes it.
  constexpr std::size_t kMinWorkbookStream = 4096;
  if (stream.size() < kMinWorkbookStream) stream.resize(kMinWorkbookStream, '\0');
  static std::once_flag init;
  std::call_once(init, [] { gsf_init(); });

  GsfOutput* sink = gsf_output_memory_new();
  GsfOutfile* doc = gsf_outfile_msole_new(sink);
  bool ok = doc != nullptr;
  if (ok) {
    GsfOutput* book = gsf_outfile_new_child(doc, "Workbook", FALSE);
    ok = book && gsf_output_write(book, stream.size(), reinterpret_cast<const guint8*>(stream.data()));
    if (book) {
      ok = gsf_output_close(book) && ok;
      g_object_unref(book);
    }
    ok = gsf_output_close(GSF_OUTPUT(doc)) && ok;
    g_object_unref(doc);
  }
  if (ok) {
    const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink));
    const gsf_off_t size = gsf_output_size(sink);
    ok = bytes != nullptr && size > 0;
    if (ok) out.assign(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
  }
  if (!gsf_output_is_closed(sink)) gsf_output_close(sink);
  g_object_unref(sink);
  if (!ok) error = "The Excel compound document could not be built.";
  return ok;
}

}  // namespace kv
