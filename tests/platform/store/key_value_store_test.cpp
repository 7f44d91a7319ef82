// Behaviour both store backends share: the disk store must answer exactly like the memory store,
// and after a reopen too.
#include "platform/store/key_value_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "store_test_support.h"

namespace platform {
namespace {

using store_test::LogCapture;
using store_test::TempFolder;

struct MemoryBackend {
  static std::unique_ptr<KeyValueStore> Open(Log& log, const TempFolder& /*folder*/) { return MakeMemoryStore(log); }
  // Nothing outlives a memory store, so "reopening" keeps the same one.
  static void Reopen(std::unique_ptr<KeyValueStore>& /*store*/, Log& /*log*/, const TempFolder& /*folder*/) {}
};

struct SqliteBackend {
  static std::unique_ptr<KeyValueStore> Open(Log& log, const TempFolder& folder) {
    return OpenSqliteStore(folder.File("profile.db"), log);
  }
  static void Reopen(std::unique_ptr<KeyValueStore>& store, Log& log, const TempFolder& folder) {
    store.reset();
    store = Open(log, folder);
  }
};

// The key of one float pattern. (Appending, not "f" + std::to_string: GCC 12 warns falsely there.)
std::string FloatKey(uint32_t bits) {
  std::string key = "f";
  key.append(std::to_string(bits));
  return key;
}

template <typename Backend>
class KeyValueStoreTest : public ::testing::Test {
 protected:
  void Reopen() { Backend::Reopen(store_, capture_.log, folder_); }

  TempFolder folder_;
  LogCapture capture_;
  std::unique_ptr<KeyValueStore> store_ = Backend::Open(capture_.log, folder_);
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(KeyValueStoreTest, Backends);

TYPED_TEST(KeyValueStoreTest, IntsAndTextsRoundTripExactly) {
  KeyValueStore& first = *this->store_;
  first.SetInt("int_min", std::numeric_limits<int32_t>::min());
  first.SetInt("int_max", std::numeric_limits<int32_t>::max());
  first.SetInt("minus_one", -1);
  first.SetText("empty", "");
  first.SetText("chinese", "全部刮出");
  first.SetText("with_nul", std::string_view("a\0b", 3));
  first.SetText("long", std::string(100000, 'x'));
  // Keys are case-sensitive: "tili" and "Tili" are two keys.
  first.SetInt("tili", 50);
  first.SetInt("Tili", 7);

  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "as written" : "after reopening");
    const KeyValueStore& store = *this->store_;
    EXPECT_EQ(store.GetInt("int_min", 0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store.GetInt("int_max", 0), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store.GetInt("minus_one", 0), -1);
    EXPECT_EQ(store.GetText("empty", "fallback"), "");
    EXPECT_EQ(store.TypeOf("empty"), StoredType::Text);
    EXPECT_EQ(store.GetText("chinese", ""), "全部刮出");
    EXPECT_EQ(store.GetText("with_nul", ""), std::string_view("a\0b", 3));
    EXPECT_EQ(store.GetText("long", ""), std::string(100000, 'x'));
    EXPECT_EQ(store.GetInt("tili", 0), 50);
    EXPECT_EQ(store.GetInt("Tili", 0), 7);
    this->Reopen();
  }
  EXPECT_TRUE(this->capture_.errors.empty()) << this->capture_.errors.front();
}

TYPED_TEST(KeyValueStoreTest, FloatsRoundTripBitForBit) {
  const uint32_t patterns[] = {
      std::bit_cast<uint32_t>(0.1f),
      std::bit_cast<uint32_t>(19.5f),
      0x80000000U,  // -0.0, which compares equal to 0.0
      0x00000001U,  // smallest denormal
      0x807fffffU,  // largest negative denormal
      0x7f7fffffU,  // largest finite
      0xff7fffffU,  // most negative finite
  };
  for (uint32_t bits : patterns) {
    this->store_->SetFloat(FloatKey(bits), std::bit_cast<float>(bits));
  }
  // 0.0 then -0.0 on one key: the second write must not be taken for "unchanged".
  this->store_->SetFloat("zero", 0.0f);
  this->store_->SetFloat("zero", -0.0f);

  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "as written" : "after reopening");
    for (uint32_t bits : patterns) {
      const float read = this->store_->GetFloat(FloatKey(bits), 1.0f);
      EXPECT_EQ(std::bit_cast<uint32_t>(read), bits) << std::hex << "pattern 0x" << bits;
    }
    EXPECT_EQ(std::bit_cast<uint32_t>(this->store_->GetFloat("zero", 1.0f)), 0x80000000U);
    this->Reopen();
  }
}

// An overflowed balance must not stick: infinities and NaNs are refused, each with an engine line,
// and the key keeps what it held (or stays absent).
TYPED_TEST(KeyValueStoreTest, FloatsThatAreNotFiniteAreRefused) {
  const uint32_t patterns[] = {
      0x7f800000U,  // +infinity
      0xff800000U,  // -infinity
      0x7fc00000U,  // the usual quiet NaN
      0xffd00001U,  // negative quiet NaN with a payload
      0x7f800001U,  // signalling NaN
  };
  this->store_->SetFloat("jinbi", 1250.0f);
  for (uint32_t bits : patterns) {
    this->store_->SetFloat("jinbi", std::bit_cast<float>(bits));
    this->store_->SetFloat(FloatKey(bits), std::bit_cast<float>(bits));
  }
  EXPECT_EQ(this->capture_.errors.size(), 2 * std::size(patterns));
  EXPECT_NE(this->capture_.errors.front().find("infinity as \"jinbi\""), std::string::npos)
      << this->capture_.errors.front();
  this->Reopen();
  EXPECT_EQ(this->store_->GetFloat("jinbi", 0.0f), 1250.0f);
  for (uint32_t bits : patterns) {
    EXPECT_EQ(this->store_->TypeOf(FloatKey(bits)), std::nullopt) << std::hex << "pattern 0x" << bits;
  }
}

TYPED_TEST(KeyValueStoreTest, DefaultsAreNeverWrittenBack) {
  EXPECT_EQ(this->store_->GetInt("tili", 50), 50);
  EXPECT_EQ(this->store_->GetFloat("jinbi", 2.5f), 2.5f);
  EXPECT_EQ(this->store_->GetText("abcanshu", "none"), "none");
  this->Reopen();
  EXPECT_EQ(this->store_->TypeOf("tili"), std::nullopt);
  EXPECT_EQ(this->store_->TypeOf("jinbi"), std::nullopt);
  EXPECT_EQ(this->store_->TypeOf("abcanshu"), std::nullopt);
  EXPECT_EQ(this->store_->GetInt("tili", 49), 49);
}

// The game reads the same keys frame after frame: what it reads is always what was last written,
// whichever key a reused buffer spells and whenever a key first appears.
TYPED_TEST(KeyValueStoreTest, EveryReadAnswersTheKeyItSpellsNow) {
  KeyValueStore& store = *this->store_;
  store.SetInt("stage", 7);
  store.SetInt("tilix", 3);
  std::string key = "stage";
  EXPECT_EQ(store.GetInt(key, 0), 7);
  key.assign("tilix");  // the same buffer, another key of the same length
  EXPECT_EQ(store.GetInt(key, 0), 3);
  key.assign("stage");
  EXPECT_EQ(store.GetInt(key, 0), 7);
  key.assign("tilia");  // absent, then the same buffer spells a key that is present
  EXPECT_EQ(store.GetInt(key, -1), -1);
  key.assign("tilix");
  EXPECT_EQ(store.GetInt(key, -1), 3);

  EXPECT_EQ(store.GetInt("ggl_times", -1), -1);
  store.SetInt("ggl_times", 2);
  EXPECT_EQ(store.GetInt("ggl_times", -1), 2);
  store.SetInt("ggl_times", 5);
  EXPECT_EQ(store.GetInt("ggl_times", -1), 5);
  store.SetText("ggl_times", "five");
  EXPECT_EQ(store.GetInt("ggl_times", -1), -1);
  EXPECT_EQ(store.GetText("ggl_times", ""), "five");
  EXPECT_EQ(store.TypeOf("ggl_times"), StoredType::Text);
}

// A reused buffer that changes by one letter, anywhere in a key of any length, reads the other key.
TYPED_TEST(KeyValueStoreTest, AKeyThatDiffersInOneLetterIsAnotherKey) {
  KeyValueStore& store = *this->store_;
  for (size_t length = 1; length <= 20; ++length) {
    const std::string stored(length, 'k');
    store.SetInt(stored, static_cast<int32_t>(length));
    for (size_t at = 0; at < length; ++at) {
      std::string key = stored;
      ASSERT_EQ(store.GetInt(key, -1), static_cast<int32_t>(length));
      key[at] = 'q';
      ASSERT_EQ(store.GetInt(key, -1), -1) << "length " << length << ", letter " << at;
      key[at] = 'k';
      ASSERT_EQ(store.GetInt(key, -1), static_cast<int32_t>(length)) << "length " << length << ", letter " << at;
    }
  }
}

// More keys than the store keeps recent look-ups for, each read from a buffer of its own, with
// writes and reads of absent keys in between: every read still answers the key it spells.
TYPED_TEST(KeyValueStoreTest, ManyKeysReadInTurnKeepTheirValues) {
  KeyValueStore& store = *this->store_;
  std::vector<std::string> keys;
  for (int i = 0; i < 600; ++i) {
    keys.push_back("key" + std::to_string(i));
  }
  StoreWriteScope scope(store);
  for (size_t i = 0; i < keys.size(); i += 2) {
    store.SetInt(keys[i], static_cast<int32_t>(i));
  }
  for (int round = 0; round < 3; ++round) {
    for (size_t i = 0; i < keys.size(); ++i) {
      const int32_t expected = i % 2 == 0 ? static_cast<int32_t>(i) + round : -1;
      ASSERT_EQ(store.GetInt(keys[i], -1), expected) << keys[i] << ", round " << round;
    }
    for (size_t i = 0; i < keys.size(); i += 2) {
      store.SetInt(keys[i], static_cast<int32_t>(i) + round + 1);
    }
  }
}

// Readers that run every frame keep what they read while the count of writes stands still: every
// write that changes a value must move it, and only those.
TYPED_TEST(KeyValueStoreTest, TheCountOfWritesMovesWithEveryChangeAndOnlyThen) {
  KeyValueStore& store = *this->store_;
  struct Case {
    const char* what;
    void (*write)(KeyValueStore&);
    bool changes;
  };
  const Case cases[] = {
      {"a new int", [](KeyValueStore& s) { s.SetInt("tili", 50); }, true},
      {"the same int", [](KeyValueStore& s) { s.SetInt("tili", 50); }, false},
      {"another int", [](KeyValueStore& s) { s.SetInt("tili", 49); }, true},
      {"a new float", [](KeyValueStore& s) { s.SetFloat("jinbi", 0.0f); }, true},
      {"the same float", [](KeyValueStore& s) { s.SetFloat("jinbi", 0.0f); }, false},
      {"-0 after 0", [](KeyValueStore& s) { s.SetFloat("jinbi", -0.0f); }, true},
      {"a refused float", [](KeyValueStore& s) { s.SetFloat("jinbi", std::numeric_limits<float>::infinity()); }, false},
      {"a new text", [](KeyValueStore& s) { s.SetText("moment", "2026-01-01 12:00:00"); }, true},
      {"the same text", [](KeyValueStore& s) { s.SetText("moment", "2026-01-01 12:00:00"); }, false},
      {"another text", [](KeyValueStore& s) { s.SetText("moment", "2026-01-01 17:00:00"); }, true},
      {"the same bits as another type", [](KeyValueStore& s) { s.SetFloat("tili", std::bit_cast<float>(49)); }, true},
      {"a write inside a scope",
       [](KeyValueStore& s) {
         StoreWriteScope scope(s);
         s.SetInt("hooknumber", 4);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const uint64_t before = store.writes();
    c.write(store);
    EXPECT_EQ(store.writes(), before + (c.changes ? 1 : 0));
  }
  // Reads never count.
  const uint64_t before = store.writes();
  EXPECT_EQ(store.GetInt("hooknumber", 3), 4);
  EXPECT_EQ(store.GetInt("absent", 3), 3);
  EXPECT_EQ(store.writes(), before);
}

TYPED_TEST(KeyValueStoreTest, ReadWithAnotherTypeGivesTheDefaultAndLogsOnce) {
  struct Case {
    const char* key;
    StoredType written;
    StoredType read;
  };
  const Case cases[] = {
      {"i_as_f", StoredType::Int, StoredType::Float}, {"i_as_t", StoredType::Int, StoredType::Text},
      {"f_as_i", StoredType::Float, StoredType::Int}, {"f_as_t", StoredType::Float, StoredType::Text},
      {"t_as_i", StoredType::Text, StoredType::Int},  {"t_as_f", StoredType::Text, StoredType::Float},
  };
  const char* names[] = {"int", "float", "text"};
  KeyValueStore& store = *this->store_;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    switch (c.written) {
      case StoredType::Int:
        store.SetInt(c.key, 12);
        break;
      case StoredType::Float:
        store.SetFloat(c.key, 12.5f);
        break;
      case StoredType::Text:
        store.SetText(c.key, "12");
        break;
    }
    this->capture_.errors.clear();
    // Read twice, as a frame loop would: the default both times, one log line.
    for (int read = 0; read < 2; ++read) {
      switch (c.read) {
        case StoredType::Int:
          EXPECT_EQ(store.GetInt(c.key, -3), -3);
          break;
        case StoredType::Float:
          EXPECT_EQ(store.GetFloat(c.key, -3.0f), -3.0f);
          break;
        case StoredType::Text:
          EXPECT_EQ(store.GetText(c.key, "fallback"), "fallback");
          break;
      }
    }
    ASSERT_EQ(this->capture_.errors.size(), 1U);
    const std::string& line = this->capture_.errors.front();
    EXPECT_NE(line.find(c.key), std::string::npos) << line;
    EXPECT_NE(line.find(names[static_cast<int>(c.written)]), std::string::npos) << line;
    EXPECT_NE(line.find(names[static_cast<int>(c.read)]), std::string::npos) << line;
    // The stored value is untouched.
    EXPECT_EQ(store.TypeOf(c.key), c.written);
  }
}

TYPED_TEST(KeyValueStoreTest, RewritingWithAnotherTypeReplacesTheValue) {
  this->store_->SetText("time", "later");
  this->store_->SetInt("time", 1440);
  this->Reopen();
  EXPECT_EQ(this->store_->TypeOf("time"), StoredType::Int);
  EXPECT_EQ(this->store_->GetInt("time", 0), 1440);
}

TYPED_TEST(KeyValueStoreTest, NestedScopesKeepEveryWriteAndAnUnmatchedEndIsHarmless) {
  KeyValueStore& store = *this->store_;
  {
    StoreWriteScope outer(store);
    store.SetFloat("jinbi", 100.0f);
    {
      StoreWriteScope inner(store);
      store.SetInt("linedistance", 40);
    }
    // Reads inside a scope already see its writes.
    EXPECT_EQ(store.GetInt("linedistance", 30), 40);
    store.SetFloat("jinbi", 60.0f);
  }
  store.EndScope();
  EXPECT_EQ(this->capture_.errors.size(), 1U);
  store.SetInt("hooknumber", 4);
  this->Reopen();
  EXPECT_EQ(this->store_->GetFloat("jinbi", 0.0f), 60.0f);
  EXPECT_EQ(this->store_->GetInt("linedistance", 30), 40);
  EXPECT_EQ(this->store_->GetInt("hooknumber", 3), 4);
}

}  // namespace
}  // namespace platform
