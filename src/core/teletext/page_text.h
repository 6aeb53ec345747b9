#pragma once
// Stored page versions as text and as RTF, for the export and the viewer's
// document. The export composes its pages plainly (Composition::Plain) and
// joins the Arabic tails of the RTF form when the options ask for it.

#include <string>

#include "teletext/page_composition.h"
#include "teletext/page_context.h"
#include "teletext/page_store.h"

namespace vudodu::teletext {

// The RTF document around the rows: font, colour table of the context's
// level (8 colours at Level 1, 16 at 1.5, 32 at 2.5 and 3.5; the
// transparent colour as 1/1/1) and the initial white on black.
std::string RtfHeader(const PageContext& context);
std::string RtfFooter();

// The viewer's document of a composed page: header, the RowRtf of rows 0 up
// to the last composed one, footer. Tails are joined beforehand
// (JoinArabicTails), on the page that is drawn as well.
std::string PageDocumentRtf(const ComposedPage& page, std::uint16_t optionsWord);

// Every row followed by CR LF; empty when the store holds no header for page.
std::u16string PageText(const PageStore& store, PageId page, const TeletextOptions& options);
// The RowRtf of every row; empty when the store holds no header for page.
std::string PageRtf(const PageStore& store, PageId page, const TeletextOptions& options);

}  // namespace vudodu::teletext
