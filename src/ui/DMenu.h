#pragma once
// Canvas-drawn menus: come with the battle interface.
class TMenu {
 public:
  virtual ~TMenu() = default;
};
