#include "window/palette_window/details_pane_accessible.h"

#include <string>

#include "platform/text_conversion.h"
#include "window/palette_window/details_pane.h"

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

DetailsPaneAccessible::DetailsPaneAccessible(DetailsPane* pane) : pane_(pane) {}

DetailsPaneAccessible::~DetailsPaneAccessible() {
  if (standard_ != nullptr) standard_->Release();
}

void DetailsPaneAccessible::Disconnect() {
  pane_ = nullptr;
  if (standard_ != nullptr) {
    standard_->Release();
    standard_ = nullptr;
  }
}

IAccessible* DetailsPaneAccessible::Standard() {
  if (standard_ == nullptr && pane_ != nullptr) {
    void* object = nullptr;
    if (SUCCEEDED(CreateStdAccessibleObject(pane_->window_, OBJID_CLIENT, __uuidof(IAccessible),
                                            &object))) {
      standard_ = static_cast<IAccessible*>(object);
    }
  }
  return standard_;
}

std::optional<std::size_t> DetailsPaneAccessible::PartOf(const VARIANT& child, bool& valid) const {
  valid = false;
  if (child.vt != VT_I4) return std::nullopt;
  if (child.lVal == CHILDID_SELF) {
    valid = true;
    return std::nullopt;
  }
  if (child.lVal < 1 || static_cast<std::size_t>(child.lVal) > pane_->parts_.size()) {
    return std::nullopt;
  }
  valid = true;
  return static_cast<std::size_t>(child.lVal - 1);
}

HRESULT DetailsPaneAccessible::QueryInterface(REFIID id, void** object) {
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

ULONG DetailsPaneAccessible::AddRef() {
  return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG DetailsPaneAccessible::Release() {
  const LONG left = InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT DetailsPaneAccessible::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  return S_OK;
}
HRESULT DetailsPaneAccessible::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info != nullptr) *info = nullptr;
  return E_NOTIMPL;
}
HRESULT DetailsPaneAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  return E_NOTIMPL;
}
HRESULT DetailsPaneAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                      UINT*) {
  return E_NOTIMPL;
}

HRESULT DetailsPaneAccessible::get_accParent(IDispatch** parent) {
  if (parent == nullptr) return E_POINTER;
  *parent = nullptr;
  if (pane_ == nullptr) return RPC_E_DISCONNECTED;
  IAccessible* standard = Standard();
  return standard != nullptr ? standard->get_accParent(parent) : S_FALSE;
}

HRESULT DetailsPaneAccessible::get_accChildCount(long* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  if (pane_ == nullptr) return RPC_E_DISCONNECTED;
  *count = static_cast<long>(pane_->parts_.size());
  return S_OK;
}

HRESULT DetailsPaneAccessible::get_accChild(VARIANT child, IDispatch** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (pane_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> index = PartOf(child, valid);
  if (!valid) return E_INVALIDARG;
  // The parts are simple elements: asked of this object by child number.
  return index ? S_FALSE : E_INVALIDARG;
}

HRESULT DetailsPaneAccessible::get_accName(VARIANT child, BSTR* name) {
  if (name == nullptr) return E_POINTER;
  *name = nullptr;
  if (pane_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> index = PartOf(child, valid);
  if (!valid) return E_INVALIDARG;
  if (!index) {
    const int length = GetWindowTextLengthW(pane_->window_);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(pane_->window_, text.data(), length + 1)));
    *name = MakeText(text);
    return S_OK;
  }
  *name = MakeText(pane_->parts_[*index].text);
  return S_OK;
}

HRESULT DetailsPaneAccessible::get_accValue(VARIANT child, BSTR* value) {
  if (value == nullptr) return E_POINTER;
  *value = nullptr;
  if (pane_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> index = PartOf(child, valid);
  if (!valid) return E_INVALIDARG;
  if (!index) return DISP_E_MEMBERNOTFOUND;
  // A swatch's value is its HTML code, the large one's too.
  const DetailsPane::Part& part = pane_->parts_[*index];
  if (!DetailsPane::IsSwatch(part) && part.kind != DetailsPane::PartKind::Header) {
    return DISP_E_MEMBERNOTFOUND;
  }
  *value = MakeText(part.value);
  return S_OK;
}

HRESULT DetailsPaneAccessible::get_accDescription(VARIANT child, BSTR* description) {
  if (description == nullptr) return E_POINTER;
  *description = nullptr;
  if (pane_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> index = PartOf(child, valid);
  if (!valid) return E_INVALIDARG;
  if (!index || !DetailsPane::Copyable(pane_->parts_[*index])) return DISP_E_MEMBERNOTFOUND;
  // The tip's keys.
  const std::wstring tip = pane_->TipText(*index);
  *description = MakeText(tip.substr(tip.find(L'\n') + 1));
  return S_OK;
}

HRESULT DetailsPaneAccessible::get_accRole(VARIANT child, VARIANT* role) {
  if (role == nullptr) return E_POINTER;
  VariantInit(role);
  if (pane_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> index = PartOf(child, valid);
  if (!valid) return E_INVALIDARG;
  role->vt = VT_I4;
  if (!index) {
    role->lVal = ROLE_SYSTEM_PANE;
    return S_OK;
  }
  switch (pane_->parts_[*index].kind) {
    case DetailsPane::PartKind::Header:
    case DetailsPane::PartKind::Empty:
    case DetailsPane::PartKind::Heading: role->lVal = ROLE_SYSTEM_STATICTEXT; break;
    default: role->lVal = ROLE_SYSTEM_PUSHBUTTON; break;
  }
  return S_OK;
}

HRESULT DetailsPaneAccessible::get_accState(VARIANT child, VARIANT* state) {
  if (state == nullptr) return E_POINTER;
  VariantInit(state);
  if (pane_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> index = PartOf(child, valid);
  if (!valid) return E_INVALIDARG;
  if (!index) {
    IAccessible* standard = Standard();
    if (standard != nullptr) return standard->get_accState(child, state);
    state->vt = VT_I4;
    state->lVal = STATE_SYSTEM_FOCUSABLE;
    return S_OK;
  }
  const DetailsPane::Part& part = pane_->parts_[*index];
  long flags = 0;
  if (DetailsPane::Copyable(part)) {
    flags |= STATE_SYSTEM_FOCUSABLE;
    if (pane_->focused_ == index && GetFocus() == pane_->window_) flags |= STATE_SYSTEM_FOCUSED;
  } else if (part.kind == DetailsPane::PartKind::Notation) {
    flags |= STATE_SYSTEM_UNAVAILABLE;  // a bad template
  } else {
    flags |= STATE_SYSTEM_READONLY;
  }
  if (pane_->pressed_ == index) flags |= STATE_SYSTEM_PRESSED;
  RECT client{};
  GetClientRect(pane_->window_, &client);
  const RECT rect = pane_->PartRect(*index);
  if (rect.bottom <= client.top || rect.top >= client.bottom) {
    flags |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
  }
  state->vt = VT_I4;
  state->lVal = flags;
  return S_OK;
}

HRESULT DetailsPaneAccessible::get_accHelp(VARIANT, BSTR* help) {
  if (help == nullptr) return E_POINTER;
  *help = nullptr;
  if (pane_ == nullptr) return RPC_E_DISCONNECTED;
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT DetailsPaneAccessible::get_accHelpTopic(BSTR* file, VARIANT, long* topic) {
  if (file != nullptr) *file = nullptr;
  if (topic != nullptr) *topic = 0;
  if (pane_ == nullptr) return RPC_E_DISCONNECTED;
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT DetailsPaneAccessible::get_accKeyboardShortcut(VARIANT, BSTR* shortcut) {
  if (shortcut == nullptr) return E_POINTER;
  *shortcut = nullptr;
  if (pane_ == nullptr) return RPC_E_DISCONNECTED;
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT DetailsPaneAccessible::get_accFocus(VARIANT* focus) {
  if (focus == nullptr) return E_POINTER;
  VariantInit(focus);
  if (pane_ == nullptr) return RPC_E_DISCONNECTED;
  if (GetFocus() != pane_->window_) return S_FALSE;
  SetChild(focus, pane_->focused_);
  return S_OK;
}

HRESULT DetailsPaneAccessible::get_accSelection(VARIANT* selection) {
  if (selection == nullptr) return E_POINTER;
  VariantInit(selection);
  if (pane_ == nullptr) return RPC_E_DISCONNECTED;
  return S_FALSE;  // nothing is selected, a part only has the focus
}

HRESULT DetailsPaneAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
  if (action == nullptr) return E_POINTER;
  *action = nullptr;
  if (pane_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> index = PartOf(child, valid);
  if (!valid) return E_INVALIDARG;
  if (!index || !DetailsPane::Copyable(pane_->parts_[*index])) return DISP_E_MEMBERNOTFOUND;
  *action = MakeText(WideFromGbk("复制"));
  return S_OK;
}

HRESULT DetailsPaneAccessible::accSelect(long flags, VARIANT child) {
  if (pane_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> index = PartOf(child, valid);
  if (!valid) return E_INVALIDARG;
  // The focus only: the parts are not selected.
  if ((flags & ~SELFLAG_TAKEFOCUS) != 0) return E_INVALIDARG;
  if (index && !DetailsPane::Copyable(pane_->parts_[*index])) return S_FALSE;
  if ((flags & SELFLAG_TAKEFOCUS) != 0) {
    if (index) pane_->FocusPart(*index);
    if (pane_ != nullptr) SetFocus(pane_->window_);
  }
  return S_OK;
}

HRESULT DetailsPaneAccessible::accLocation(long* left, long* top, long* width, long* height,
                                           VARIANT child) {
  if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
  *left = *top = *width = *height = 0;
  if (pane_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> index = PartOf(child, valid);
  if (!valid) return E_INVALIDARG;
  if (!index) {
    IAccessible* standard = Standard();
    return standard != nullptr ? standard->accLocation(left, top, width, height, child) : S_FALSE;
  }
  RECT rect = pane_->PartRect(*index);
  MapWindowPoints(pane_->window_, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  *left = rect.left;
  *top = rect.top;
  *width = rect.right - rect.left;
  *height = rect.bottom - rect.top;
  return S_OK;
}

HRESULT DetailsPaneAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
  if (end == nullptr) return E_POINTER;
  VariantInit(end);
  if (pane_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> from = PartOf(start, valid);
  if (!valid) return E_INVALIDARG;
  const std::size_t count = pane_->parts_.size();
  if (!from) {
    if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) {
      if (count == 0) return S_FALSE;
      SetChild(end, direction == NAVDIR_FIRSTCHILD ? 0 : count - 1);
      return S_OK;
    }
    // Beside other windows: the system knows the pane's siblings.
    IAccessible* standard = Standard();
    return standard != nullptr ? standard->accNavigate(direction, start, end) : S_FALSE;
  }
  std::optional<std::size_t> to;
  switch (direction) {
    case NAVDIR_NEXT:
    case NAVDIR_DOWN:
    case NAVDIR_RIGHT:
      if (*from + 1 < count) to = *from + 1;
      break;
    case NAVDIR_PREVIOUS:
    case NAVDIR_UP:
    case NAVDIR_LEFT:
      if (*from > 0) to = *from - 1;
      break;
    default: return E_INVALIDARG;  // a part has no children
  }
  if (!to) return S_FALSE;
  SetChild(end, to);
  return S_OK;
}

HRESULT DetailsPaneAccessible::accHitTest(long left, long top, VARIANT* child) {
  if (child == nullptr) return E_POINTER;
  VariantInit(child);
  if (pane_ == nullptr) return RPC_E_DISCONNECTED;
  POINT at{left, top};
  ScreenToClient(pane_->window_, &at);
  RECT client{};
  GetClientRect(pane_->window_, &client);
  if (PtInRect(&client, at) == FALSE) return S_FALSE;
  SetChild(child, pane_->PartAtClient(at));
  return S_OK;
}

HRESULT DetailsPaneAccessible::accDoDefaultAction(VARIANT child) {
  if (pane_ == nullptr) return RPC_E_DISCONNECTED;
  bool valid = false;
  const std::optional<std::size_t> index = PartOf(child, valid);
  if (!valid) return E_INVALIDARG;
  if (!index || !DetailsPane::Copyable(pane_->parts_[*index])) return DISP_E_MEMBERNOTFOUND;
  pane_->Activate(*index);
  return S_OK;
}

HRESULT DetailsPaneAccessible::put_accName(VARIANT, BSTR) { return E_NOTIMPL; }
HRESULT DetailsPaneAccessible::put_accValue(VARIANT, BSTR) { return E_NOTIMPL; }

}  // namespace quorvel
