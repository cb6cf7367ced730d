#include <string>
#include <windows.h>

#include "platform/win32/win32_desktop.h"

namespace mirabex::platform::win32 {
namespace {

HDC Dc(void* dc) { return static_cast<HDC>(dc); }

int LineHeight(HDC dc) {
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  return metrics.tmHeight + metrics.tmExternalLeading;
}

}  // namespace

Win32Printer::~Win32Printer() {
  if (!dc_) return;
  EndPage(Dc(dc_));
  EndDoc(Dc(dc_));
  DeleteDC(Dc(dc_));
}

bool Win32Printer::Open() {
  if (opened_) return dc_ != nullptr;
  opened_ = true;
  char name[512];
  DWORD size = sizeof name;
  if (!GetDefaultPrinterA(name, &size)) return false;
  HDC dc = CreateDCA("WINSPOOL", name, nullptr, nullptr);
  if (!dc) return false;
  DOCINFOA document{};
  document.cbSize = sizeof document;
  document.lpszDocName = "Mirabex";
  if (StartDocA(dc, &document) <= 0 || StartPage(dc) <= 0) {
    DeleteDC(dc);
    return false;
  }
  dc_ = dc;
  nextLineTop_ = 0;
  return true;
}

bool Win32Printer::NewPage() {
  if (EndPage(Dc(dc_)) <= 0 || StartPage(Dc(dc_)) <= 0) return false;
  nextLineTop_ = 0;
  return true;
}

void Win32Printer::PrintLine(std::string_view ansiLine) {
  if (!Open()) return;
  const int height = LineHeight(Dc(dc_));
  if (nextLineTop_ > 0 && nextLineTop_ + height > GetDeviceCaps(Dc(dc_), VERTRES) && !NewPage()) return;
  const std::string line(ansiLine);
  TextOutA(Dc(dc_), 0, nextLineTop_, line.c_str(), static_cast<int>(line.size()));
  nextLineTop_ += height;
}

}  // namespace mirabex::platform::win32
