#pragma once
// Writes database files for tests through the real record classes, for either edition:
//
//   std::string bytes = TDatabaseBuilder(OlderEdition())
//                           .System([](TVyrSystem& s) { s.TitleName = "Title1"; })
//                           .Switch(3, "Lamp")
//                           .Bytes();
//
// The builder holds a TVyrDataBase of its own, so while it lives the section globals are its
// sections: build the bytes first, let the builder go, then load them. To support a new section,
// add a method like System() or Switch() that edits it through EditRecord or EditCatalog.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/edition.h"
#include "data/vyr_data_base.h"
#include "data/vyr_animation.h"
#include "data/vyr_animation2.h"
#include "data/vyr_attrib.h"
#include "data/vyr_battle.h"
#include "data/vyr_chip_set.h"
#include "data/vyr_common_event.h"
#include "data/vyr_ground.h"
#include "data/vyr_item.h"
#include "data/vyr_job.h"
#include "data/vyr_mon_group.h"
#include "data/vyr_monster.h"
#include "data/vyr_player.h"
#include "data/vyr_skill.h"
#include "data/vyr_status.h"
#include "data/vyr_switch.h"
#include "data/vyr_system.h"
#include "data/vyr_variable.h"
#include "data/vyr_vocabulary.h"

namespace golvin::test {

class TDatabaseBuilder {
 public:
  explicit TDatabaseBuilder(const Edition& edition = NewerEdition());
  ~TDatabaseBuilder();

  TDatabaseBuilder& System(const std::function<void(TVyrSystem&)>& edit) {
    return EditRecord<TVyrSystem>(22, edit);
  }
  TDatabaseBuilder& Vocabulary(const std::function<void(TVyrVocabulary&)>& edit) {
    return EditRecord<TVyrVocabulary>(21, edit);
  }
  TDatabaseBuilder& Switch(int32_t id, const std::string& name);
  TDatabaseBuilder& Variable(int32_t id, const std::string& name);
  TDatabaseBuilder& Switches(const std::function<void(TVyrSwitch&)>& edit) {
    return EditCatalog<TVyrSwitch>(23, edit);
  }
  TDatabaseBuilder& Variables(const std::function<void(TVyrVariable&)>& edit) {
    return EditCatalog<TVyrVariable>(24, edit);
  }

  // The other sections, each edited as its catalog or record class.
  TDatabaseBuilder& Players(const std::function<void(TVyrPlayer&)>& edit) {
    return EditCatalog<TVyrPlayer>(11, edit);
  }
  TDatabaseBuilder& Skills(const std::function<void(TVyrSkill&)>& edit) {
    return EditCatalog<TVyrSkill>(12, edit);
  }
  TDatabaseBuilder& Items(const std::function<void(TVyrItem&)>& edit) {
    return EditCatalog<TVyrItem>(13, edit);
  }
  TDatabaseBuilder& Monsters(const std::function<void(TVyrMonster&)>& edit) {
    return EditCatalog<TVyrMonster>(14, edit);
  }
  TDatabaseBuilder& MonGroups(const std::function<void(TVyrMonGroup&)>& edit) {
    return EditCatalog<TVyrMonGroup>(15, edit);
  }
  TDatabaseBuilder& Grounds(const std::function<void(TVyrGround&)>& edit) {
    return EditCatalog<TVyrGround>(16, edit);
  }
  TDatabaseBuilder& Attribs(const std::function<void(TVyrAttrib&)>& edit) {
    return EditCatalog<TVyrAttrib>(17, edit);
  }
  TDatabaseBuilder& Statuses(const std::function<void(TVyrStatus&)>& edit) {
    return EditCatalog<TVyrStatus>(18, edit);
  }
  // An animation writes the bytes it kept when it was last written or read; an edited one is
  // written anew.
  TDatabaseBuilder& Animations(const std::function<void(TVyrAnimation&)>& edit) {
    return EditCatalog<TVyrAnimation>(19, [&](TVyrAnimation& animations) {
      edit(animations);
      for (int i = 0; i < animations.Count(); ++i) animations.GetItem(i)->NeedsParse = true;
    });
  }
  TDatabaseBuilder& ChipSets(const std::function<void(TVyrChipSet&)>& edit) {
    return EditCatalog<TVyrChipSet>(20, edit);
  }
  TDatabaseBuilder& CommonEvents(const std::function<void(TVyrCommonEvent&)>& edit) {
    return EditCatalog<TVyrCommonEvent>(25, edit);
  }
  TDatabaseBuilder& Battle(const std::function<void(TVyrBattle&)>& edit) {
    return EditRecord<TVyrBattle>(29, edit);
  }
  TDatabaseBuilder& Jobs(const std::function<void(TVyrJob&)>& edit) {
    return EditCatalog<TVyrJob>(30, edit);
  }
  TDatabaseBuilder& Animations2(const std::function<void(TVyrAnimation2&)>& edit) {
    return EditCatalog<TVyrAnimation2>(32, edit);
  }

  // Edits the section with that id as its class (the section must exist in the edition).
  template <class Record>
  TDatabaseBuilder& EditRecord(int sectionId, const std::function<void(Record&)>& edit) {
    TEditionScope scope(FEdition);
    edit(dynamic_cast<Record&>(*Section(sectionId).Record()));
    return *this;
  }
  template <class Catalog>
  TDatabaseBuilder& EditCatalog(int sectionId, const std::function<void(Catalog&)>& edit) {
    TEditionScope scope(FEdition);
    edit(dynamic_cast<Catalog&>(*Section(sectionId).Catalog()));
    return *this;
  }

  // Leaves the section out of the file.
  TDatabaseBuilder& Without(int sectionId);
  // Leaves every other section out of the file.
  TDatabaseBuilder& Only(std::initializer_list<int> sectionIds);
  // Appends an entry with any id and payload after the sections.
  TDatabaseBuilder& Raw(uint32_t id, const std::string& payload);
  // Another signature in place of "VyrDataBase".
  TDatabaseBuilder& Signature(const std::string& signature);

  // The file: signature, then every section of the edition in ascending id order, then the raw
  // entries.
  std::string Bytes();
  // Writes GOLVIN.vdb into the folder and returns its path.
  std::filesystem::path WriteTo(const std::filesystem::path& folder);

 private:
  const TVyrDataBase::TSection& Section(int id) const;

  const Edition& FEdition;
  std::unique_ptr<TVyrDataBase> FDataBase;
  std::vector<int> FWithout;
  std::string FRaw;
  std::string FSignature = kDataBaseSignature;
};

}  // namespace golvin::test
