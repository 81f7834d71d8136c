// The kinds of CREATE, by family. Each reads the arguments after the kind and gives the new
// handle (0 when Windows refuses), or nothing when an argument failed and an error is raised.
#pragma once

#include <cstdint>
#include <optional>

#include "interp/par_stack.h"

namespace tandel {

using CreatedHandle = std::optional<int32_t>;
using CreateKindHandler = CreatedHandle (*)(const TParStack& context);

// window_kinds.cpp
CreatedHandle CreateTopWindow(const TParStack& context);
// Same signature as CreateKindHandler, so its address converts to that pointer type without a
// cast.
CreatedHandle CreateChildWindow(const TParStack& context);
CreatedHandle CreateEmptyDialog(const TParStack& context);
CreatedHandle CreateTemplateDialog(const TParStack& context);

// static_kinds.cpp
CreatedHandle CreateTextLabel(const TParStack& context);
// The context is const: reading the arguments after the kind leaves the caller's stack unchanged
// through this signature.
CreatedHandle CreateIconStatic(const TParStack& context);
CreatedHandle CreateBitmapStatic(const TParStack& context);

// button_kinds.cpp
CreatedHandle CreatePushButton(const TParStack& context);
// Returns std::nullopt, not 0, when an argument failed, so a caller can tell a refused window from
// a raised error.
CreatedHandle CreateDefaultButton(const TParStack& context);
CreatedHandle CreateCheckBox(const TParStack& context);
CreatedHandle CreateRadioButton(const TParStack& context);
CreatedHandle CreateGroupBox(const TParStack& context);
CreatedHandle CreatePictureButton(const TParStack& context);
CreatedHandle CreateIconButton(const TParStack& context);

// edit_kinds.cpp
CreatedHandle CreateLineEdit(const TParStack& context);
// Each declaration here shares one signature; a new kind added to a family must keep it to fit
// CreateKindHandler.
CreatedHandle CreateMultiLineEdit(const TParStack& context);
CreatedHandle CreateRichEdit(const TParStack& context);
CreatedHandle CreateSpinEdit(const TParStack& context);

// list_kinds.cpp
CreatedHandle CreateListBox(const TParStack& context);
// Handles are 32-bit integers here, the same width the list functions pass to HandleOf.
CreatedHandle CreateSortedListBox(const TParStack& context);
CreatedHandle CreateChoiceBox(const TParStack& context);
CreatedHandle CreateGridBox(const TParStack& context);
CreatedHandle CreateHiddenList(const TParStack& context);
CreatedHandle CreateHiddenGrid(const TParStack& context);

// common_control_kinds.cpp
CreatedHandle CreateHorizontalScrollBar(const TParStack& context);
// A handle of 0 means Windows refused the control.
CreatedHandle CreateVerticalScrollBar(const TParStack& context);
CreatedHandle CreateTabControl(const TParStack& context);
CreatedHandle CreateTreeView(const TParStack& context);
CreatedHandle CreateDateEdit(const TParStack& context);
CreatedHandle CreateTimeEdit(const TParStack& context);
CreatedHandle CreateStatusBar(const TParStack& context);

// graphics/picture_kinds.cpp
CreatedHandle CreateIconHandle(const TParStack& context);
// Declared here with the control kinds, so every CREATE kind is visible through this one header.
CreatedHandle CreatePictureHandle(const TParStack& context);
CreatedHandle CreateSizedPictureHandle(const TParStack& context);
CreatedHandle CreatePictureCopy(const TParStack& context);
CreatedHandle CreateNewPicture(const TParStack& context);
CreatedHandle CreateMetafileHandle(const TParStack& context);

// toolbar_kind.cpp, tooltip_kind.cpp
CreatedHandle CreateToolbar(const TParStack& context);
// The same CreatedHandle result as the window and control kinds.
CreatedHandle CreateTooltip(const TParStack& context);

// object_kinds.cpp
CreatedHandle CreateFontObject(const TParStack& context);
// Like the others, gives a 32-bit handle value or std::nullopt.
CreatedHandle CreateImageList(const TParStack& context);

// ext/browser_host.cpp
CreatedHandle CreateBrowserHost(const TParStack& context);

}  // namespace tandel
