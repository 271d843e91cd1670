// What screen readers see of the details pane: a pane whose children are its
// parts in their order, each named by its text (a notation row "HTML：#0C2238",
// a step "浅 3 #AABBCC"). Rows and swatches that copy are buttons whose
// default action copies, the swatches with their HTML code as their value;
// headings and the large swatch are text. The parts are simple elements,
// known by their child numbers (index + 1).
//
// A client may hold the object after the pane is gone: the pane disconnects
// it as its window goes, and every call answers RPC_E_DISCONNECTED from then.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <optional>

namespace quorvel {

class DetailsPane;

class DetailsPaneAccessible final : public IAccessible {
 public:
  // One reference, the pane's.
  explicit DetailsPaneAccessible(DetailsPane* pane);
  DetailsPaneAccessible(const DetailsPaneAccessible&) = delete;
  DetailsPaneAccessible& operator=(const DetailsPaneAccessible&) = delete;

  // The pane's window is going.
  void Disconnect();

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IDispatch: no type information; clients use the IAccessible methods.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override;

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
  HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

 private:
  ~DetailsPaneAccessible();

  // The part a child number names: nullopt for the pane itself (CHILDID_SELF);
  // false in `valid` for a number that names nothing.
  std::optional<std::size_t> PartOf(const VARIANT& child, bool& valid) const;
  // The system's object for the pane's window, for what the pane itself
  // answers like any window (its parent, place and state).
  IAccessible* Standard();

  LONG references_ = 1;
  DetailsPane* pane_;
  IAccessible* standard_ = nullptr;
};

}  // namespace quorvel
