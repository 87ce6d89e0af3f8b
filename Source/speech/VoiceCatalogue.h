#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

namespace orlavo {

class SpVoice;

// Which engine generation speaks a voice.
enum EngineKind : quint8 {
  kSapi4 = 0, // modes of the generation-4 component
  kSapi5 = 1, // tokens of the voice object
};

// One entry of the voice box. Index is the voice's position in its own generation's
// enumeration; the catalogue holds any number of voices.
struct TVoiceListItem {
  QString Name;
  quint8 Kind = kSapi5;
  int Index = 0;
  bool operator==(const TVoiceListItem &) const = default;
};

using TVoicesList = QList<TVoiceListItem>;

// VoiceFilter values.
enum VoiceFilterKind : int { kFilterSapi4Only = 0, kFilterSapi5Only = 1, kFilterAll = 2 };
// VoiceOrder values.
enum VoiceOrderKind : int { kOrderSapi4First = 0, kOrderSapi5First = 1, kOrderAlphabetical = 2 };
// Sapi4Naming values.
enum Sapi4NamingKind : int { kNameMode = 0, kNameSpeaker = 1, kNameShorter = 2 };

// The catalogue's suffixes name the engine that speaks each voice, in every language.
inline constexpr const char *kSapi5Suffix = " (eSpeak NG)";
inline constexpr const char *kSapi4Suffix = " (Flite)";

// Ranges and current values of a generation-4 mode.
struct Sapi4Ranges {
  quint32 MinSpeed = 0, MaxSpeed = 0, speed = 0;
  quint16 MinPitch = 0, MaxPitch = 0, pitch = 0;
};

// What the catalogue needs of the generation-4 component: its mode names and the
// speaker of a mode, which becomes known only once the mode has been selected.
class Sapi4ModeSource {
public:
  virtual ~Sapi4ModeSource() = default;
  virtual QStringList modeNames() const = 0;
  // Makes the mode current; a mode that cannot be selected leaves the previous speaker.
  virtual void selectEngine(const QString &modeName) = 0;
  virtual QString speakerName() const = 0;
  // Ranges of the selected mode; nothing when they cannot be read.
  virtual std::optional<Sapi4Ranges> ranges() const = 0;
};

// One display name per mode, in mode order. Selects every mode once; the last stays
// selected. A null source yields no names.
QStringList GetSapi4VoiceNames(Sapi4ModeSource *speech, int naming, const QString &suffix);

// One display name per voice token, in token order. A null voice yields no names.
QStringList GetSapi5VoiceNames(const SpVoice *voice, const QString &suffix);

// The catalogue for the given filter and order.
TVoicesList BuildVoicesList(int filter, int order, const SpVoice *voice, Sapi4ModeSource *speech,
                            int sapi4Naming, const QString &sapi4Suffix, const QString &sapi5Suffix);

// Stable sort by name under the user's locale, ignoring letter case; entries whose
// names compare equal keep their relative order.
void sortVoicesAlphabetically(TVoicesList &list, const QLocale &locale = QLocale());

// The voice to select again after a rebuild, by generation and index (never by name,
// never by position in the box).
struct VoiceSelectionKey {
  quint8 kind = kSapi4;
  int index = 0;
};

// The key of the entry at `selected`, or nothing when no entry is selected.
std::optional<VoiceSelectionKey> rememberSelection(const TVoicesList &list, int selected);

// Where to select after a rebuild: the first entry with the remembered kind and index,
// else entry 0; -1 when the list is empty.
int restoredSelection(const TVoicesList &list, const std::optional<VoiceSelectionKey> &key);

} // namespace orlavo
