#pragma once
// The live counterpart of each event of the current map file: it chooses its active page from the
// page conditions, takes the page's graphic and movement settings, moves by the page's movement
// type and starts when its trigger fires. The foreground interpreter runs started events.
#include <cstdint>

#include "data/catalog_base.h"
#include "data/vyr_event.h"
#include "game/vyrg_base_scripter.h"
#include "game/vyrg_character.h"

namespace golvin {

class TVyrgEventItem : public TVyrgCharacter {
 public:
  static constexpr int32_t kNoTrigger = 5;

  explicit TVyrgEventItem(int32_t id = 0);
  const TChunkTable& ChunkTable() const override;
  void LoadFromStream(TReadStream& stream) override;

  int32_t PageID() const { return Page ? Page->ID : 0; }
  int32_t Trigger() const { return Page ? Page->Trigger : kNoTrigger; }
  void RefreshPage();
  void Start();
  void CheckTouchHere();
  void CheckTouchAhead();

  void DirectionToFacing() override;
  bool MoveInDirection(int32_t d) override;
  void UpdateIdle() override;
  void Update() override;
  void Draw(const TVyrgDrawContext& context) override;

  const TVyrEventItem* FileEvent = nullptr;
  const TVyrEventPageItem* Page = nullptr;
  bool Started = false;
  int32_t PageRouteIndex = 0;
  bool StartedByKey = false;
  // The page's parallel script runs here.
  TVyrgRegularScripter Interpreter;

 protected:
  // For a subclass that clears once itself, when its own rules are in place (a Clear here would
  // choose a page, and draw for it, by this class's rules first).
  struct TClearLater {};
  TVyrgEventItem(int32_t id, TClearLater) : TVyrgCharacter(id) {}
  void AfterClear() override;
  // A page's start condition; the older edition knows fewer parts.
  virtual bool ConditionHolds(const TVyrEventCondition& condition) const;
  // The older edition leaves MapID at its cleared 0.
  virtual void TakeMapID();
  // The file event of this id (the map-event error when the map file lacks it).
  void FindFileEvent();

 private:
  // The highest page whose condition holds, or none.
  const TVyrEventPageItem* CandidatePage() const;
  bool loading_ = false;
};

class TVyrgEvent : public TCatalogOf<TVyrgEventItem> {
 public:
  TVyrgEvent();
  // Read only when the save's map counter matches the map file; else the events built from the
  // file stay.
  void LoadFromStream(TReadStream& stream) override;
  void RefreshPages();
};

// Whether the variable condition's operator holds (an unknown operator holds).
bool CompareVariable(int32_t value, int32_t op, int32_t target);

}  // namespace golvin
