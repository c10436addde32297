#pragma once

#include <QtGlobal>

// The program that reads the page texts of a PDF document in a process of its own, beside the
// modules: the PDF library serialises every call of one process, so texts are read side by side
// only by several processes.
//
// Run as `tdl_pdftext FIRST STEP`, it reads from its standard input the document's length (8
// bytes) and the document, then writes for pages FIRST, FIRST + STEP, ... one frame each: the page
// (4 bytes), the text's length in UTF-16 units (4 bytes) and the text in UTF-16. Numbers and text
// are in the machine's own byte order: both ends run on the same machine. It exits with 0 once
// every page of its share is written.
namespace PdfTextProgram {
inline constexpr const char* name = "tdl_pdftext";
// A longer page text is cut there.
inline constexpr quint32 maxPageChars = 1u << 22;
// Larger documents are refused.
inline constexpr quint64 maxDocumentBytes = quint64(1) << 30;
inline constexpr int frameHeaderBytes = 8;
inline constexpr int exitUsage = 64;
inline constexpr int exitInput = 65;
inline constexpr int exitDocument = 66;
} // namespace PdfTextProgram
