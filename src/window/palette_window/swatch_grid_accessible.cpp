#include "window/palette_window/swatch_grid_accessible.h"

#include <string>

#include "platform/text_conversion.h"
#include "window/palette_window/swatch_grid.h"

namespace quorvel {
namespace {

BSTR MakeText(const std::wstring& text) {
  return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

void SetChild(VARIANT* out, std::optional<std::size_t> index) {
  out->vt = VT_I4;
  out->lVal = index ? static_cast<LONG>(*index + 1) : CHILDID_SELF;
}

}  // namespace

SwatchGridAccessible::SwatchGridAccessible(SwatchGrid* grid) : grid_(grid) {}

SwatchGridAccessible::~SwatchGridAccessible() {
  if (standard_ != nullptr) standard_->Release();
}

void SwatchGridAccessible::Disconnect() {
  grid_ = nullptr;
  if (standard_ != nullptr) {
    standard_->Release();
    standard_ = nullptr;
  }
}

IAccessible* SwatchGridAccessible::Standard() {
  if (standard_ == nullptr && grid_ != nullptr) {
    void* object = nullptr;
    if (SUCCEEDED(CreateStdAccessibleObject(grid_->window_, OBJID_CLIENT, __uuidof(IAccessible),
                                            &object))) {
      standard_ = static_cast<IAccessible*>(object);
    }
  }
  return standard_;
}

std::optional<std::size_t> SwatchGridAccessible::Swatch(const VARIANT& child, bool& valid) const {
  valid = false;
  if (child.vt != VT_I4) return std::nullopt;
  if (child.lVal == CHILDID_SELF) {
    valid = true;
    return std::nullopt;
  }
  if (child.lVal < 1 || static_cast<std::size_t>(child.lVal) > grid_->items_.size()) {
    return std::nullopt;
  }
  valid = true;
  return static_cast<std::size_t>(child.lVal - 1);
}

HRESULT SwatchGridAccessible::QueryInterface(REFIID id, void** object) {
  if (object == nullptr) return E_POINTER;
  if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) ||
      IsEqualIID(id, __uuidof(IAccessible))) {
    *object = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG SwatchGridAccessible::AddRef() {
  return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG SwatchGridAccessible::Release() {
  const LONG left = InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT SwatchGridAccessible::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  return S_OK;
}
HRESULT SwatchGridAccessible::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info != nullptr) *info = nullptr;
  return E_NOTIMPL;
}
HRESULT SwatchGridAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  return E_NOTIMPL;
}
HRESULT SwatchGridAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) {
  return E_NOTIMPL;
}

HRESULT SwatchGridAccessible::get_accParent(IDispatch** parent) {
  if (parent == nullptr) return E_POINTER;
  *parent = nullptr;
  if (grid_ == nullptr) return RPC_E_DISCONNECTED;
  IAccessible* standard = Standard();
  return standard != nullptr ? standard->get_accParent(parent) : S_FALSE;
}

HRESULT SwatchGridAccessible::get_accChildCount(long* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  if (grid_ == nullptr) return RPC_E_DISCONNECTED;
  *count = static_cast<long>(grid_->items_.size());
  return S_OK;
}

HRESULT SwatchGridAccessible::get_accChild(VARIANT child, IDispatch** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (grid_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> index = Swatch(child, valid);
  if (!valid) return E_INVALIDARG;
  // The swatches are simple elements: asked of this object by child number.
  return index ? S_FALSE : E_INVALIDARG;
}

HRESULT SwatchGridAccessible::get_accName(VARIANT child, BSTR* name) {
  if (name == nullptr) return E_POINTER;
  *name = nullptr;
  if (grid_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> index = Swatch(child, valid);
  if (!valid) return E_INVALIDARG;
  if (!index) {
    const int length = GetWindowTextLengthW(grid_->window_);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(grid_->window_, text.data(), length + 1)));
    *name = MakeText(text);
    return S_OK;
  }
  const std::wstring& own = grid_->items_[*index].name;
  *name = MakeText(own.empty() ? grid_->codes_[*index] : own);
  return S_OK;
}

HRESULT SwatchGridAccessible::get_accValue(VARIANT child, BSTR* value) {
  if (value == nullptr) return E_POINTER;
  *value = nullptr;
  if (grid_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> index = Swatch(child, valid);
  if (!valid) return E_INVALIDARG;
  if (!index) return DISP_E_MEMBERNOTFOUND;
  *value = MakeText(grid_->codes_[*index]);
  return S_OK;
}

HRESULT SwatchGridAccessible::get_accDescription(VARIANT, BSTR* description) {
  if (description == nullptr) return E_POINTER;
  *description = nullptr;
  if (grid_ == nullptr) return RPC_E_DISCONNECTED;
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT SwatchGridAccessible::get_accRole(VARIANT child, VARIANT* role) {
  if (role == nullptr) return E_POINTER;
  VariantInit(role);
  if (grid_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> index = Swatch(child, valid);
  if (!valid) return E_INVALIDARG;
  role->vt = VT_I4;
  role->lVal = index ? ROLE_SYSTEM_LISTITEM : ROLE_SYSTEM_LIST;
  return S_OK;
}

HRESULT SwatchGridAccessible::get_accState(VARIANT child, VARIANT* state) {
  if (state == nullptr) return E_POINTER;
  VariantInit(state);
  if (grid_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> index = Swatch(child, valid);
  if (!valid) return E_INVALIDARG;
  if (!index) {
    IAccessible* standard = Standard();
    if (standard != nullptr) return standard->get_accState(child, state);
    state->vt = VT_I4;
    state->lVal = STATE_SYSTEM_FOCUSABLE;
    return S_OK;
  }
  long flags = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
  const bool selected = grid_->selection_ == index;
  if (selected) flags |= STATE_SYSTEM_SELECTED;
  if (selected && GetFocus() == grid_->window_) flags |= STATE_SYSTEM_FOCUSED;
  const SwatchGridLayout layout = grid_->Layout();
  if (*index < layout.FirstVisible(grid_->topRow_) || *index >= layout.EndVisible(grid_->topRow_)) {
    flags |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
  }
  state->vt = VT_I4;
  state->lVal = flags;
  return S_OK;
}

HRESULT SwatchGridAccessible::get_accHelp(VARIANT, BSTR* help) {
  if (help == nullptr) return E_POINTER;
  *help = nullptr;
  if (grid_ == nullptr) return RPC_E_DISCONNECTED;
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT SwatchGridAccessible::get_accHelpTopic(BSTR* file, VARIANT, long* topic) {
  if (file != nullptr) *file = nullptr;
  if (topic != nullptr) *topic = 0;
  if (grid_ == nullptr) return RPC_E_DISCONNECTED;
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT SwatchGridAccessible::get_accKeyboardShortcut(VARIANT, BSTR* shortcut) {
  if (shortcut == nullptr) return E_POINTER;
  *shortcut = nullptr;
  if (grid_ == nullptr) return RPC_E_DISCONNECTED;
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT SwatchGridAccessible::get_accFocus(VARIANT* focus) {
  if (focus == nullptr) return E_POINTER;
  VariantInit(focus);
  if (grid_ == nullptr) return RPC_E_DISCONNECTED;
  if (GetFocus() != grid_->window_) return S_FALSE;
  SetChild(focus, grid_->selection_);
  return S_OK;
}

HRESULT SwatchGridAccessible::get_accSelection(VARIANT* selection) {
  if (selection == nullptr) return E_POINTER;
  VariantInit(selection);
  if (grid_ == nullptr) return RPC_E_DISCONNECTED;
  if (!grid_->selection_) return S_FALSE;
  SetChild(selection, grid_->selection_);
  return S_OK;
}

HRESULT SwatchGridAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
  if (action == nullptr) return E_POINTER;
  *action = nullptr;
  if (grid_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> index = Swatch(child, valid);
  if (!valid) return E_INVALIDARG;
  if (!index) return DISP_E_MEMBERNOTFOUND;
  *action = MakeText(WideFromGbk("复制"));
  return S_OK;
}

HRESULT SwatchGridAccessible::accSelect(long flags, VARIANT child) {
  if (grid_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> index = Swatch(child, valid);
  if (!valid) return E_INVALIDARG;
  // One swatch at a time: adding to or extending the selection is not offered.
  if ((flags & (SELFLAG_ADDSELECTION | SELFLAG_EXTENDSELECTION | SELFLAG_REMOVESELECTION)) != 0) {
    return E_INVALIDARG;
  }
  if ((flags & SELFLAG_TAKEFOCUS) != 0) SetFocus(grid_->window_);
  if (index && (flags & (SELFLAG_TAKESELECTION | SELFLAG_TAKEFOCUS)) != 0 && grid_ != nullptr) {
    grid_->SelectByUser(*index);
  }
  return S_OK;
}

HRESULT SwatchGridAccessible::accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) {
  if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
  *left = *top = *width = *height = 0;
  if (grid_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> index = Swatch(child, valid);
  if (!valid) return E_INVALIDARG;
  if (!index) {
    IAccessible* standard = Standard();
    return standard != nullptr ? standard->accLocation(left, top, width, height, child) : S_FALSE;
  }
  RECT cell = grid_->CellRect(*index);
  MapWindowPoints(grid_->window_, nullptr, reinterpret_cast<POINT*>(&cell), 2);
  *left = cell.left;
  *top = cell.top;
  *width = cell.right - cell.left;
  *height = cell.bottom - cell.top;
  return S_OK;
}

HRESULT SwatchGridAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
  if (end == nullptr) return E_POINTER;
  VariantInit(end);
  if (grid_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> from = Swatch(start, valid);
  if (!valid) return E_INVALIDARG;
  const std::size_t count = grid_->items_.size();
  if (!from) {
    if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) {
      if (count == 0) return S_FALSE;
      SetChild(end, direction == NAVDIR_FIRSTCHILD ? 0 : count - 1);
      return S_OK;
    }
    // Beside other windows: the system knows the grid's siblings.
    IAccessible* standard = Standard();
    return standard != nullptr ? standard->accNavigate(direction, start, end) : S_FALSE;
  }
  const std::size_t columns = static_cast<std::size_t>(grid_->Layout().Columns());
  std::optional<std::size_t> to;
  switch (direction) {
    case NAVDIR_NEXT:
    case NAVDIR_RIGHT:
      if (*from + 1 < count) to = *from + 1;
      break;
    case NAVDIR_PREVIOUS:
    case NAVDIR_LEFT:
      if (*from > 0) to = *from - 1;
      break;
    case NAVDIR_UP:
      if (*from >= columns) to = *from - columns;
      break;
    case NAVDIR_DOWN:
      if (*from + columns < count) to = *from + columns;
      break;
    case NAVDIR_FIRSTCHILD:
    case NAVDIR_LASTCHILD: return E_INVALIDARG;  // a swatch has no children
    default: return E_INVALIDARG;
  }
  if (!to) return S_FALSE;
  SetChild(end, to);
  return S_OK;
}

HRESULT SwatchGridAccessible::accHitTest(long left, long top, VARIANT* child) {
  if (child == nullptr) return E_POINTER;
  VariantInit(child);
  if (grid_ == nullptr) return RPC_E_DISCONNECTED;
  POINT at{left, top};
  ScreenToClient(grid_->window_, &at);
  RECT client{};
  GetClientRect(grid_->window_, &client);
  if (PtInRect(&client, at) == FALSE) return S_FALSE;
  SetChild(child, grid_->IndexAtClient(at));
  return S_OK;
}

HRESULT SwatchGridAccessible::accDoDefaultAction(VARIANT child) {
  if (grid_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> index = Swatch(child, valid);
  if (!valid) return E_INVALIDARG;
  if (!index) return DISP_E_MEMBERNOTFOUND;
  const std::size_t swatch = *index;
  grid_->Tell([swatch](SwatchGridEvents& events) { events.Activated(swatch); });
  return S_OK;
}

HRESULT SwatchGridAccessible::put_accName(VARIANT, BSTR) { return E_NOTIMPL; }
HRESULT SwatchGridAccessible::put_accValue(VARIANT, BSTR) { return E_NOTIMPL; }

}  // namespace quorvel
