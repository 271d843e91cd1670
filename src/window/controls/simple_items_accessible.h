// What screen readers see of a window we draw ourselves: the window is one
// object and the things drawn in it are its items, simple elements known by
// their child numbers (index + 1). This class keeps the COM plumbing, the
// checks every call makes and what the window itself answers like any window
// (its parent, place and state, from the system's object); a subclass says
// what its items are.
//
// A client may hold the object after the window is gone: the window
// disconnects it as it goes, and every call answers RPC_E_DISCONNECTED from
// then, so a subclass is asked nothing after Disconnect.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <cstddef>
#include <optional>
#include <string>

namespace quorvel {

class SimpleItemsAccessible : public IAccessible {
 public:
  SimpleItemsAccessible(const SimpleItemsAccessible&) = delete;
  SimpleItemsAccessible& operator=(const SimpleItemsAccessible&) = delete;

  // The window is going.
  void Disconnect();

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) final;
  ULONG STDMETHODCALLTYPE AddRef() final;
  ULONG STDMETHODCALLTYPE Release() final;

  // IDispatch: no type information; clients use the IAccessible methods.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) final;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) final;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) final;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) final;

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) final;
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) final;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) final;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) final;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) final;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) final;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) final;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) final;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) final;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) final;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) final;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) final;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) final;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) final;
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) final;
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) final;
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) final;
  HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) final;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) final;
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) final;
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) final;

 protected:
  // One reference, the window's.
  explicit SimpleItemsAccessible(HWND window);
  virtual ~SimpleItemsAccessible();

  HWND Window() const { return window_; }

  // What the subclass tells of itself and its items; asked only while the
  // window is there and only of an index below ItemCount().
  virtual std::size_t ItemCount() const = 0;
  virtual LONG OwnRole() const = 0;
  virtual std::wstring ItemName(std::size_t item) const = 0;
  virtual LONG ItemRole(std::size_t item) const = 0;
  // Scrolled out of sight included.
  virtual LONG ItemState(std::size_t item) const = 0;
  // Client pixels.
  virtual RECT ItemRect(std::size_t item) const = 0;
  // nullopt where the item has none.
  virtual std::optional<std::wstring> ItemValue(std::size_t item) const = 0;
  virtual std::optional<std::wstring> ItemDescription(std::size_t item) const = 0;
  // The item that has the focus while the window has it, the chosen one.
  virtual std::optional<std::size_t> FocusedItem() const = 0;
  virtual std::optional<std::size_t> SelectedItem() const = 0;
  // How many items a step up or down crosses: the columns of a grid, 1 for a
  // column of items.
  virtual std::size_t RowLength() const = 0;
  // The item at a point in client pixels, nullopt for none.
  virtual std::optional<std::size_t> ItemAt(POINT client) const = 0;
  // Whether the item has a default action, "复制" for every one that has.
  virtual bool HasDefaultAction(std::size_t item) const = 0;
  virtual void DoDefaultAction(std::size_t item) = 0;
  // The checks of the child number made; `item` nullopt for the window.
  virtual HRESULT Select(long flags, std::optional<std::size_t> item) = 0;

 private:
  // The item a child number names: nullopt for the window itself
  // (CHILDID_SELF); false in `valid` for a number that names nothing.
  std::optional<std::size_t> ItemOf(const VARIANT& child, bool& valid) const;
  // The system's object for the window.
  IAccessible* Standard();

  LONG references_ = 1;
  HWND window_;
  IAccessible* standard_ = nullptr;
};

}  // namespace quorvel
