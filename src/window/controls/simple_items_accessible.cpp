/*
 * Implements IAccessible for a window whose items are simple elements with child ids 1 to
 * ItemCount; CHILDID_SELF stands for the window itself. The get_acc and acc methods clear any out
 * value and return RPC_E_DISCONNECTED once Disconnect has cut the window. They turn a VARIANT
 * child into an item index through ItemOf. Item answers come from the item hooks: name, value,
 * role, state, rectangle, row length and default action. Several questions about the window itself
 * go to the system's standard proxy, which Standard creates on first need. The object is reference
 * counted and deletes itself on the last Release.
 */
#include "window/controls/simple_items_accessible.h"

#include <algorithm>

#include "platform/text_conversion.h"

namespace quorvel {
namespace {

// SysAllocStringLen copies exactly size characters, embedded nulls included; the caller owns the
// resulting BSTR.
BSTR MakeText(const std::wstring& text) {
  return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

void SetChild(VARIANT* out, std::optional<std::size_t> item) {
  out->vt = VT_I4;
  // Index 0 becomes child id 1; no item means the window itself.
  out->lVal = item ? static_cast<LONG>(*item + 1) : CHILDID_SELF;
}

}  // namespace

SimpleItemsAccessible::SimpleItemsAccessible(HWND window) : window_(window) {}

SimpleItemsAccessible::~SimpleItemsAccessible() {
  // Only the proxy is released; the window is not owned.
  if (standard_ != nullptr) standard_->Release();
}

void SimpleItemsAccessible::Disconnect() {
  // Afterwards the accessibility methods report RPC_E_DISCONNECTED, and Standard creates no new
  // proxy.
  window_ = nullptr;
  if (standard_ != nullptr) {
    standard_->Release();
    standard_ = nullptr;
  }
}

IAccessible* SimpleItemsAccessible::Standard() {
  // Created lazily; a failed creation leaves standard_ null and is tried again on the next call.
  if (standard_ == nullptr && window_ != nullptr) {
    void* object = nullptr;
    if (SUCCEEDED(
            CreateStdAccessibleObject(window_, OBJID_CLIENT, __uuidof(IAccessible), &object))) {
      standard_ = static_cast<IAccessible*>(object);
    }
  }
  return standard_;
}

std::optional<std::size_t> SimpleItemsAccessible::ItemOf(const VARIANT& child, bool& valid) const {
  valid = false;
  // Only VT_I4 ids are accepted. With five items, id 5 gives index 4; id 6 and negative ids are
  // rejected; CHILDID_SELF is valid with no item.
  if (child.vt != VT_I4) return std::nullopt;
  if (child.lVal == CHILDID_SELF) {
    valid = true;
    return std::nullopt;
  }
  if (child.lVal < 1 || static_cast<std::size_t>(child.lVal) > ItemCount()) return std::nullopt;
  valid = true;
  return static_cast<std::size_t>(child.lVal - 1);
}

HRESULT SimpleItemsAccessible::QueryInterface(REFIID id, void** object) {
  if (object == nullptr) return E_POINTER;
  // All three interfaces resolve to the same IAccessible pointer, which is counted before it is
  // handed out.
  if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) ||
      IsEqualIID(id, __uuidof(IAccessible))) {
    *object = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG SimpleItemsAccessible::AddRef() {
  return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG SimpleItemsAccessible::Release() {
  const LONG left = InterlockedDecrement(&references_);
  // The object deletes itself when the count reaches zero, so no member may be touched after that.
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT SimpleItemsAccessible::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  return S_OK;
}
HRESULT SimpleItemsAccessible::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info != nullptr) *info = nullptr;
  return E_NOTIMPL;
}
HRESULT SimpleItemsAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  return E_NOTIMPL;
}
HRESULT SimpleItemsAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                      UINT*) {
  return E_NOTIMPL;
}

HRESULT SimpleItemsAccessible::get_accParent(IDispatch** parent) {
  if (parent == nullptr) return E_POINTER;
  *parent = nullptr;
  if (window_ == nullptr) return RPC_E_DISCONNECTED;
  IAccessible* standard = Standard();
  // The standard proxy knows the window's place under its parent.
  return standard != nullptr ? standard->get_accParent(parent) : S_FALSE;
}

HRESULT SimpleItemsAccessible::get_accChildCount(long* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  if (window_ == nullptr) return RPC_E_DISCONNECTED;
  *count = static_cast<long>(ItemCount());
  return S_OK;
}

HRESULT SimpleItemsAccessible::get_accChild(VARIANT child, IDispatch** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (window_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> item = ItemOf(child, valid);
  // Past this check, an item yields S_FALSE with a null object, and the window itself is rejected
  // as its own child.
  if (!valid) return E_INVALIDARG;
  // The items are simple elements: asked of this object by child number.
  return item ? S_FALSE : E_INVALIDARG;
}

HRESULT SimpleItemsAccessible::get_accName(VARIANT child, BSTR* name) {
  if (name == nullptr) return E_POINTER;
  *name = nullptr;
  if (window_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> item = ItemOf(child, valid);
  if (!valid) return E_INVALIDARG;
  if (item) {
    *name = MakeText(ItemName(*item));
    return S_OK;
  }
  // The window's own name is its window text. A 2-character text gets a 3-character buffer for the
  // terminator, then the string is cut to the 2 characters copied.
  const int length = GetWindowTextLengthW(window_);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window_, text.data(), length + 1)));
  *name = MakeText(text);
  return S_OK;
}

HRESULT SimpleItemsAccessible::get_accValue(VARIANT child, BSTR* value) {
  if (value == nullptr) return E_POINTER;
  *value = nullptr;
  if (window_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> item = ItemOf(child, valid);
  if (!valid) return E_INVALIDARG;
  // The window itself never has a value, and an item whose hook gives none also yields
  // DISP_E_MEMBERNOTFOUND.
  const std::optional<std::wstring> text = item ? ItemValue(*item) : std::nullopt;
  if (!text) return DISP_E_MEMBERNOTFOUND;
  *value = MakeText(*text);
  return S_OK;
}

HRESULT SimpleItemsAccessible::get_accDescription(VARIANT child, BSTR* description) {
  if (description == nullptr) return E_POINTER;
  *description = nullptr;
  if (window_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> item = ItemOf(child, valid);
  if (!valid) return E_INVALIDARG;
  // Descriptions follow the same rule: the window has none, and an item's may be absent.
  const std::optional<std::wstring> text = item ? ItemDescription(*item) : std::nullopt;
  if (!text) return DISP_E_MEMBERNOTFOUND;
  *description = MakeText(*text);
  return S_OK;
}

HRESULT SimpleItemsAccessible::get_accRole(VARIANT child, VARIANT* role) {
  if (role == nullptr) return E_POINTER;
  // VariantInit leaves the out value VT_EMPTY on every error path.
  VariantInit(role);
  if (window_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> item = ItemOf(child, valid);
  if (!valid) return E_INVALIDARG;
  role->vt = VT_I4;
  role->lVal = item ? ItemRole(*item) : OwnRole();
  return S_OK;
}

HRESULT SimpleItemsAccessible::get_accState(VARIANT child, VARIANT* state) {
  if (state == nullptr) return E_POINTER;
  VariantInit(state);
  if (window_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> item = ItemOf(child, valid);
  if (!valid) return E_INVALIDARG;
  // The window's state comes from the proxy; without one it is reported as focusable only.
  if (!item) {
    IAccessible* standard = Standard();
    if (standard != nullptr) return standard->get_accState(child, state);
    state->vt = VT_I4;
    state->lVal = STATE_SYSTEM_FOCUSABLE;
    return S_OK;
  }
  state->vt = VT_I4;
  state->lVal = ItemState(*item);
  return S_OK;
}

HRESULT SimpleItemsAccessible::get_accHelp(VARIANT, BSTR* help) {
  if (help == nullptr) return E_POINTER;
  *help = nullptr;
  if (window_ == nullptr) return RPC_E_DISCONNECTED;
  // No help is offered for the window or any item.
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT SimpleItemsAccessible::get_accHelpTopic(BSTR* file, VARIANT, long* topic) {
  if (file != nullptr) *file = nullptr;
  if (topic != nullptr) *topic = 0;
  if (window_ == nullptr) return RPC_E_DISCONNECTED;
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT SimpleItemsAccessible::get_accKeyboardShortcut(VARIANT, BSTR* shortcut) {
  if (shortcut == nullptr) return E_POINTER;
  *shortcut = nullptr;
  if (window_ == nullptr) return RPC_E_DISCONNECTED;
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT SimpleItemsAccessible::get_accFocus(VARIANT* focus) {
  if (focus == nullptr) return E_POINTER;
  VariantInit(focus);
  if (window_ == nullptr) return RPC_E_DISCONNECTED;
  // S_FALSE with VT_EMPTY when the focus is in another window. Otherwise FocusedItem decides, and
  // no item reports the window itself.
  if (GetFocus() != window_) return S_FALSE;
  SetChild(focus, FocusedItem());
  return S_OK;
}

HRESULT SimpleItemsAccessible::get_accSelection(VARIANT* selection) {
  if (selection == nullptr) return E_POINTER;
  VariantInit(selection);
  if (window_ == nullptr) return RPC_E_DISCONNECTED;
  const std::optional<std::size_t> item = SelectedItem();
  // With no selected item the result is S_FALSE and an empty VARIANT.
  if (!item) return S_FALSE;
  SetChild(selection, item);
  return S_OK;
}

HRESULT SimpleItemsAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
  if (action == nullptr) return E_POINTER;
  *action = nullptr;
  if (window_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> item = ItemOf(child, valid);
  if (!valid) return E_INVALIDARG;
  // Only items with a default action name one, and every such item gets the same fixed text.
  if (!item || !HasDefaultAction(*item)) return DISP_E_MEMBERNOTFOUND;
  *action = MakeText(WideFromGbk("复制"));
  return S_OK;
}

HRESULT SimpleItemsAccessible::accSelect(long flags, VARIANT child) {
  if (window_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> item = ItemOf(child, valid);
  if (!valid) return E_INVALIDARG;
  // The window itself reaches Select as an empty item.
  return Select(flags, item);
}

HRESULT SimpleItemsAccessible::accLocation(long* left, long* top, long* width, long* height,
                                           VARIANT child) {
  if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
  *left = *top = *width = *height = 0;
  if (window_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> item = ItemOf(child, valid);
  if (!valid) return E_INVALIDARG;
  if (!item) {
    IAccessible* standard = Standard();
    return standard != nullptr ? standard->accLocation(left, top, width, height, child) : S_FALSE;
  }
  RECT rect = ItemRect(*item);
  // The item rectangle is in client coordinates; treating the RECT as two POINTs converts both
  // corners to screen coordinates.
  MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  *left = rect.left;
  *top = rect.top;
  *width = rect.right - rect.left;
  *height = rect.bottom - rect.top;
  return S_OK;
}

HRESULT SimpleItemsAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
  if (end == nullptr) return E_POINTER;
  VariantInit(end);
  if (window_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> from = ItemOf(start, valid);
  if (!valid) return E_INVALIDARG;
  const std::size_t count = ItemCount();
  if (!from) {
    if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) {
      if (count == 0) return S_FALSE;
      // With five items, the first child is id 1 and the last is id 5; an empty list gives
      // S_FALSE.
      SetChild(end, direction == NAVDIR_FIRSTCHILD ? 0 : count - 1);
      return S_OK;
    }
    // Beside other windows: the system knows the window's siblings.
    IAccessible* standard = Standard();
    // Directions other than first and last child, taken from the window, concern its siblings.
    return standard != nullptr ? standard->accNavigate(direction, start, end) : S_FALSE;
  }
  // A RowLength of 0 counts as 1, so up and down then step one item at a time.
  const std::size_t row = std::max<std::size_t>(1, RowLength());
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
      if (*from >= row) to = *from - row;
      break;
    case NAVDIR_DOWN:
      // With rows of 4 and 10 items, index 5 goes up to 1 and down to 9. From index 6, down would
      // be 10, past the end, so the result is S_FALSE.
      if (*from + row < count) to = *from + row;
      break;
    default: return E_INVALIDARG;  // an item has no children
  }
  if (!to) return S_FALSE;
  SetChild(end, to);
  return S_OK;
}

HRESULT SimpleItemsAccessible::accHitTest(long left, long top, VARIANT* child) {
  if (child == nullptr) return E_POINTER;
  VariantInit(child);
  if (window_ == nullptr) return RPC_E_DISCONNECTED;
  POINT at{left, top};
  // Converted to client coordinates. A point outside the client area gives S_FALSE; a point inside
  // with no item under it gives the window itself.
  ScreenToClient(window_, &at);
  RECT client{};
  GetClientRect(window_, &client);
  if (PtInRect(&client, at) == FALSE) return S_FALSE;
  SetChild(child, ItemAt(at));
  return S_OK;
}

HRESULT SimpleItemsAccessible::accDoDefaultAction(VARIANT child) {
  if (window_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> item = ItemOf(child, valid);
  if (!valid) return E_INVALIDARG;
  // Only items with a default action run it; the window itself has none.
  if (!item || !HasDefaultAction(*item)) return DISP_E_MEMBERNOTFOUND;
  DoDefaultAction(*item);
  return S_OK;
}

// Names and values cannot be set through this object.
HRESULT SimpleItemsAccessible::put_accName(VARIANT, BSTR) { return E_NOTIMPL; }
HRESULT SimpleItemsAccessible::put_accValue(VARIANT, BSTR) { return E_NOTIMPL; }

}  // namespace quorvel
