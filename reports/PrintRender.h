#pragma once
// Draws a printout layout with Qt's printing onto a printer or a PDF writer.
// Tables that do not fit continue on further pages under repeated headings.

#include <string>

#include "core/State.h"
#include "platform/Platform.h"
#include "reports/PrintLayout.h"

class QPagedPaintDevice;

namespace kv {

// Draws every page of the layout on `device` (a QPrinter or QPdfWriter).
// False when the device would not start (a printer that refuses the job).
bool RenderLayout(QPagedPaintDevice& device, const PrintLayout& L, const KvState& S, Platform& P);

// The layout as the bytes of a PDF document (Letter, portrait).
bool LayoutPdfBytes(const PrintLayout& L, const KvState& S, Platform& P, std::string& out, std::string& error);

}  // namespace kv
