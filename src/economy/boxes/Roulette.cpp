/*
 * Shows the reveal of a loot chosen beforehand: a strip of cards is built with that loot in a
 * computed slot, spun under an arrow, slowed, and followed by the reward panel. SpinInitializer
 * needs the loot first; StartAction then arms the Spinner, lays out the cards, fades the panel in
 * and starts the spin after half a second. The target slot of the builders and the slowdown in
 * Spinner's zone check belong together, so a change to one needs the other. The normal end and the
 * hold-to-skip button both reach Spinner::OnFinish, where the armed flag lets one through.
 */
#include "economy/boxes/Roulette.h"

#include <algorithm>
#include <string>

#include "core/Tween/TTween.h"
#include "economy/LootContainer.h"
#include "economy/LootSO.h"
#include "economy/boxes/BoxContainer.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/localisation/TextEvents.h"
#include "ui/sound/SoundHolder.h"

namespace Tolvern::SpinRoulette {

namespace {
// Stays in 0..n-1 for a negative i, where % alone keeps the sign: Wrap(-1, 10) is (-1 + 10) % 10 =
// 9.
int Wrap(int i, int n) { return n <= 0 ? 0 : ((i % n) + n) % n; }
}  // namespace

// --- cards

void CardView::SetView(LootSO* loot) {
    _rarnessSprite = loot ? loot->RarnessSprite() : nullptr;
    _skinSprite = loot ? loot->ItemSprite() : nullptr;
    if (_name && loot) _name->SetTextAndFont(loot->Name());
}

void CardView::StartShine() { transform()->SetAsLastSibling(); }

void CardView::SetShineValue(float v) {
    if (_frameMaterial) _frameMaterial->SetFloat("_Lerp", v);
}

// Looks the components up on first use. _taken is set even when one is missing, so a component
// added later is not found.
void Card::Take() {
    if (_taken) return;
    _taken = true;
    _rect = GetComponent<engine::RectTransform>();
    _view = GetComponent<CardView>();
}

engine::RectTransform* Card::rectTransform() {
    Take();
    return _rect;
}

CardView* Card::cardView() {
    Take();
    return _view;
}

void Card::SetCardLoot(LootSO* loot) {
    lootSO = loot;
    if (CardView* v = cardView()) v->SetView(loot);
}

void Card::Select() {
    IsSelected = true;
    if (CardView* v = cardView())
        if (v->_shine) v->_shine->gameObject()->SetActive(true);
}

void Card::ResetCard() {
    IsSelected = false;
    transform()->SetLocalScale(engine::Vector3(1, 1, 1));
    if (CardView* v = cardView()) {
        v->SetShineValue(0);
        if (v->_shine) v->_shine->gameObject()->SetActive(false);
    }
}

// --- the strip's layout

void SpinInitializer::SetLootSOWhicWillBeSelected(LootSO* loot) {
    _lootSOToOpen = loot;
    if (_lootContainer) _lootContainer->RemoveLootFromClosestList(loot);
    // Draws 0 to 30 choose the ricochet ending. This must happen before StartAction, because the
    // builders shift the target slot by it.
    _isArrowRicochet = engine::Random::Range(0, 100) <= 30;
}

void SpinInitializer::Start() {
    // The spinner takes the pitch and the wrap border after the first frame.
    engine::Handle<SpinInitializer> self(this);
    [](engine::Handle<SpinInitializer> s) -> engine::Task<> {
        co_await engine::AfterFirstFrame();
        if (s && s->_spinner && s->_cardWidth > 0) s->_spinner->SetSize(s->_cardWidth, s->_leftOffset);
    }(self).Forget();
}

void SpinInitializer::OnEnable() {
    if (_spinner) _closeToken = _spinner->OnCardSelectFinish.Add(this, &SpinInitializer::ClosePanelState);
}

void SpinInitializer::OnDisable() {
    if (_spinner) _spinner->OnCardSelectFinish.Remove(_closeToken);
}

// Arming comes before the half-second wait, so a skip during the wait disarms the spinner and the
// delayed StartSpin does nothing.
void SpinInitializer::StartAction() {
    if (engine::Transform* parent = transform()->parent()) parent->gameObject()->SetActive(true);
    if (_spinner) _spinner->Arm();
    InitAndSetPositionCard();
    StartCoroutine(FadeIn());
    Invoke("StartSpin", [this] { StartSpin(); }, 0.5f);
}

engine::IEnumerator SpinInitializer::FadeIn() {
    co_yield nullptr;  // one frame after the start
    while (true) {
        co_yield nullptr;
        const float l = std::min(_lerp, 1.0f);
        transform()->SetLocalScale(engine::Vector3(l, l, l));
        _lerp += engine::Time::deltaTime() * 8;
        for (ImageAlpha& image : _imagesAlpha)
            if (image.ImageCompenent) image.ImageCompenent->color.a = std::min(_lerp, 1.0f) * image.MaxAlpha;
        if (_lerp >= 1) {
            transform()->SetLocalScale(engine::Vector3(1, 1, 1));
            break;
        }
    }
}

void SpinInitializer::ClosePanelState() {
    // FadeIn continues from _lerp, so without this reset the next opening would appear at full
    // size at once.
    _lerp = 0;
    for (ImageAlpha& image : _imagesAlpha)
        if (image.ImageCompenent) image.ImageCompenent->color.a = 0;
    transform()->SetLocalScale(engine::Vector3(0, 0, 0));
}

void SpinInitializer::StartSpin() {
    // A roulette skipped before it started spinning stays finished.
    if (!_spinner || !_spinner->armed()) return;
    if (engine::Transform* parent = transform()->parent()) parent->SetLocalScale(engine::Vector3(1, 1, 1));
    engine::Debug::Log("_lootSOToOpen:  " + (_lootSOToOpen ? _lootSOToOpen->name : std::string()));
    _spinner->StartSpin(_lootSOToOpen, _isArrowRicochet);
}

bool SpinInitializer::IsSkinCountClosed(int skinsOpened) const {
    int closed = 0;
    for (LootSO* loot : _lootsForSpin)
        if (loot && !loot->IsOpen()) ++closed;
    return closed >= skinsOpened;
}

void SpinInitializer::InitAndSetPositionCard() {
    if (_cards.empty() || !_lootContainer || !_lootSOToOpen) return;
    engine::RectTransform* first = _cards[0]->rectTransform();
    const float w = first ? first->sizeDelta.x : 200.0f;
    // Cards 200 wide get a pitch of 270, with the first three at -400, -130 and 140.
    _leftOffset = -2 * w;
    _cardWidth = w + 70;
    if (_spinner) _spinner->SetSize(_cardWidth, _leftOffset);
    const int cardCount = static_cast<int>(_cards.size());
    const int C = _lootContainer->ClosestCount();
    // The + 1 stands for the chosen loot, which was taken out of the closed list. Fewer than 8
    // loots are doubled for a longer strip: 5 give s = 10, while 9 stay 9.
    const int g = std::min(cardCount, C + 1);
    const int s = g < 8 ? 2 * g : g;
    _maxCards = s;
    const int r = _isArrowRicochet ? 1 : 0;
    if (_spinner) _spinner->ActiveCardLenght = std::min(cardCount, s);
    // s is below 7 for g up to 3. FullBuild subtracts 6 from s, so such short strips go to
    // SmallBuild, which repeats its loots instead.
    if (s >= 7) {
        FullBuild(g, s, r);
    } else {
        SmallBuild(g, r);
        // The strip now holds four copies of its loots rather than s entries, and Spinner::Step
        // takes its wrap distance from this length.
        if (_spinner) _spinner->ActiveCardLenght = std::min(cardCount, static_cast<int>(_lootsForSpin.size()));
    }
    for (int i = 0; i < cardCount; ++i) {
        Card* card = _cards[static_cast<size_t>(i)];
        if (i < static_cast<int>(_lootsForSpin.size())) {
            card->SetCardLoot(_lootsForSpin[static_cast<size_t>(i)]);
            card->transform()->SetLocalPosition(engine::Vector3(static_cast<float>(i) * _cardWidth + _leftOffset, 0, 0));
            card->gameObject()->SetActive(true);
        } else {
            card->gameObject()->SetActive(false);
        }
    }
    engine::Debug::Log("_lootSOToOpen: " + _lootSOToOpen->name);
}

void SpinInitializer::SmallBuild(int g, int r) {
    _lootsForSpin.clear();
    const int len = _lootContainer->LootLenght();
    // The walk meets every candidate at most once per lap; two laps find whatever there is.
    for (int step = 0; step < 2 * len && static_cast<int>(_lootsForSpin.size()) < g; ++step) {
        LootSO* loot = _lootContainer->GetLootByIndex(step % len);
        if (!loot || (loot != _lootSOToOpen && loot->IsOpen())) continue;
        if (std::find(_lootsForSpin.begin(), _lootsForSpin.end(), loot) != _lootsForSpin.end()) continue;
        _lootsForSpin.push_back(loot);
    }
    if (_lootsForSpin.empty()) _lootsForSpin.push_back(_lootSOToOpen);
    const int n = static_cast<int>(_lootsForSpin.size());
    // T is a slot within one copy of the strip: with n = 3, a sum of 7 gives slot 1, and the
    // copies made below repeat the chosen loot at 4, 7 and 10. A ricochet moves the target one
    // slot back, since ZoneCheck selects no new card during the swing.
    const int T = ((CardSpinning % (4 * n)) + CardCountFromLeftSideToScreenCenter - r) % n;
    auto at = std::find(_lootsForSpin.begin(), _lootsForSpin.end(), _lootSOToOpen);
    // The chosen loot is absent when g others came before it in the group; it then replaces the
    // loot at T. Otherwise a swap keeps all the loots on the strip.
    if (at == _lootsForSpin.end())
        _lootsForSpin[static_cast<size_t>(T)] = _lootSOToOpen;
    else
        std::swap(*at, _lootsForSpin[static_cast<size_t>(T)]);
    _targetIndex = T;
    _nearMiss = nullptr;
    for (int k = 0; k < 3 * n; ++k) _lootsForSpin.push_back(_lootsForSpin[static_cast<size_t>(k % n)]);
}

void SpinInitializer::FullBuild(int g, int s, int r) {
    _lootsForSpin.clear();
    const int chosenRarity = _lootSOToOpen->Rarness();
    const int nearRarity = chosenRarity != 0 ? 2 : (engine::Random::Range(0, 100) < 50 ? 1 : 2);
    _nearMiss = _lootContainer->GetRandomLootOrNullByRarnessIndex(_lootSOToOpen, nearRarity);
    std::vector<int> P;
    const int len = _lootContainer->LootLenght();
    if (_lootContainer->ItemCountInClosestList() < s) {
        // Classic fill: the candidates in group order, repeated.
        int index = 0;
        int misses = 0;
        // len rejections in a row mean a full lap without a candidate, so the loop ends instead of
        // running forever. An empty group never reaches the modulo.
        while (static_cast<int>(_lootsForSpin.size()) < s && misses < len) {
            LootSO* loot = _lootContainer->GetLootByIndex(index);
            index = (index + 1) % len;
            if (!loot || (loot != _lootSOToOpen && loot->IsOpen())) {
                ++misses;
                continue;
            }
            misses = 0;
            // P remembers where the chosen loot landed, so that it can be swapped into the target
            // slots. The uniform fill leaves P empty, and slot T1 is then overwritten.
            if (loot == _lootSOToOpen) P.push_back(static_cast<int>(_lootsForSpin.size()));
            _lootsForSpin.push_back(loot);
        }
        while (static_cast<int>(_lootsForSpin.size()) < s) _lootsForSpin.push_back(_lootSOToOpen);
    } else {
        // Uniform fill from the closed lists, one counter per rarity.
        const int rarities = std::max(1, _lootContainer->RarnessCount());
        std::vector<int> counters(static_cast<size_t>(rarities), 0);
        for (int pos = 0; pos < s; ++pos) {
            const int u = engine::Random::Range(0, 100);
            // With 3 rarities a band is 100 / 3 = 33 wide: 0..32 gives 0, 33..65 gives 1, 66..98
            // gives 2. A draw of 99 gives 3, which has no list and passes on to rarity 0.
            int b = u / (100 / rarities);
            bool placed = false;
            for (int tries = 0; tries < rarities; ++tries) {
                std::vector<LootSO*>* list = b < rarities ? _lootContainer->GetClosedLootListByRarness(b) : nullptr;
                if (!list)
                    engine::Debug::Log("Rare Index (" + std::to_string(b) + ") Not existed in list");
                else if (static_cast<int>(list->size()) <= counters[static_cast<size_t>(b)])
                    engine::Debug::Log("Not enought item in list for rareness (" + std::to_string(b) + ")");
                else {
                    // The counter advances with each loot taken, so no position of a closed list
                    // is used twice on one strip.
                    _lootsForSpin.push_back((*list)[static_cast<size_t>(counters[static_cast<size_t>(b)]++)]);
                    placed = true;
                    break;
                }
                b = b + 1 >= rarities ? 0 : b + 1;
            }
            // Every strip entry is a loot: with no closed loot left to take, the chosen one.
            if (!placed) _lootsForSpin.push_back(_lootSOToOpen);
        }
    }
    const int n = static_cast<int>(_lootsForSpin.size());
    // a and b count slots from 1. With s = 10, g = 5, r = 0 and CardSpinning % s = 3: M = 4, a =
    // 10 + 3 - 4 = 9 and b = 9 - 5 = 4, so T1 = 8 and T2 = 3. In a doubled strip T2 is the same
    // place in the other half. A ricochet lowers a by one.
    const int M = s - 6 + r;
    const int a = s + (CardSpinning % s) - M;
    const int b = a >= g ? a - g : a + g;
    const int T1 = Wrap(a - 1, n);
    const int T2 = Wrap(b - 1, n);
    engine::Debug::Log("STOP AT: " + std::to_string(CardSpinning % s));
    if (P.empty()) {
        _lootsForSpin[static_cast<size_t>(T1)] = _lootSOToOpen;
    } else {
        engine::Debug::Log("First Swap: " + std::to_string(P[0]) + " TO " + std::to_string(T1));
        std::swap(_lootsForSpin[static_cast<size_t>(P[0])], _lootsForSpin[static_cast<size_t>(T1)]);
        if (P.size() > 1) {
            engine::Debug::Log("Second Swap: " + std::to_string(P[1]) + " TO " + std::to_string(T2));
            std::swap(_lootsForSpin[static_cast<size_t>(P[1])], _lootsForSpin[static_cast<size_t>(T2)]);
        }
    }
    _targetIndex = T1;
    if (!_nearMiss) return;  // nothing valuable left to place beside the target
    std::vector<int> Q;
    for (int i = 0; i < n; ++i)
        if (_lootsForSpin[static_cast<size_t>(i)] == _nearMiss) Q.push_back(i);
    // The next slot lies to the right of the target and the strip runs left, so the near miss is
    // the card that would come next.
    const int after1 = Wrap(T1 + 1, n);
    engine::Debug::Log("SET " + std::to_string(after1) + "   " + _nearMiss->name);
    if (Q.empty()) {
        _lootsForSpin[static_cast<size_t>(after1)] = _nearMiss;
    } else {
        engine::Debug::Log("SwapInList: " + std::to_string(Q[0]) + " TO " + std::to_string(after1));
        std::swap(_lootsForSpin[static_cast<size_t>(Q[0])], _lootsForSpin[static_cast<size_t>(after1)]);
        if (Q.size() > 1) {
            const int after2 = Wrap(T2 + 1, n);
            engine::Debug::Log("ClosestItemInListSwap: " + std::to_string(Q[1]) + " TO " + std::to_string(after2));
            std::swap(_lootsForSpin[static_cast<size_t>(Q[1])], _lootsForSpin[static_cast<size_t>(after2)]);
        }
    }
}

// --- the spin

void Spinner::Awake() {
    // Step moves the leading ActiveCardLenght entries, so the child order must match the order in
    // which SpinInitializer fills its cards.
    _cards.clear();
    for (int i = 0; i < transform()->childCount(); ++i)
        if (Card* c = transform()->GetChild(i)->gameObject()->GetComponent<Card>()) _cards.push_back(c);
}

void Spinner::Start() { SetArrowZ(1); }

float Spinner::ReferenceWidth() const { return _canvasScaler ? _canvasScaler->referenceResolution.x : 1920.0f; }

void Spinner::SetArrowZ(float z) {
    if (_arrow) _arrow->SetLocalEulerAngles(engine::Vector3(0, 0, -z));
}

void Spinner::StartSpin(LootSO* loot, bool isArrowRicochet) {
    _lootSOToOpen = loot;
    _isArrowRicochet = isArrowRicochet;
    _directionMoveLerpAnimation = 0;
    _shineLerp = 0;
    _lerp = 1;
    _directionMove = 1;
    if (_selectedCard) _selectedCard->ResetCard();
    _isLittleSpinning = false;
    _isSpining = true;
    _isShineAnimation = false;
    _isAimingToRicochet = false;
    _zoneEntries = 0;
    _arrowTicks = 0;
}

void Spinner::FixedUpdate() { Step(engine::Time::fixedDeltaTime()); }

void Spinner::Step(float dt) {
    if (_isSpining) {
        // While the strip is fast, ZoneCheck lowers _lerp per card; in the final phase it falls
        // with time. A ricochet keeps the speed at which it began.
        if (_isLittleSpinning) _lerp -= dt * _dampingSpeed;
        _animation = _isAimingToRicochet ? _lastLerp : TavrinTween::TTween::InOutCirc(engine::Mathf::Clamp01(_lerp));
        bool inWindow = false;
        const int count = std::min(ActiveCardLenght, static_cast<int>(_cards.size()));
        const float loop = _cardWidth * static_cast<float>(ActiveCardLenght);
        for (int i = 0; i < count; ++i) {
            Card* card = _cards[static_cast<size_t>(i)];
            engine::Vector3 p = card->transform()->localPosition();
            // The move is not scaled by dt, so the length of the fixed step affects the speed on
            // screen. _animation and _directionMove do not change within the loop, which keeps the
            // cards evenly spaced even when ZoneCheck lowers _lerp.
            p.x -= _directionMove * _animation * _rotateSpeed;
            if (p.x <= _leftSpinCorner) p.x += loop;
            card->transform()->SetLocalPosition(p);
            ZoneCheck(card);
            if (ArrowCheck(card, dt)) inWindow = true;
        }
        // Decided after the loop, because a card outside the window must not drop the arrow that
        // another card holds up.
        if (!inWindow) ReleaseArrow(dt);
        if (_directionMoveLerpAnimation >= 0.7f || _lerp <= 0) {
            _lerp = 0;
            _isSpining = false;
            _isShineAnimation = true;
            if (_selectedCard && _selectedCard->cardView()) _selectedCard->cardView()->StartShine();
            // The shine takes 1 / 5 = 0.2 s, so it ends before OnFinish resets the card.
            Invoke("OnFinish", [this] { OnFinish(); }, 0.25f);
        }
    }
    if (_isAimingToRicochet) {
        // The swing runs to 0.7 at 0.3 per second, about 2.3 s, with the curve giving direction
        // and strength. The 1 stored at its end is what the spin's own end check reads in the next
        // step.
        _directionMoveLerpAnimation += dt * 0.3f;
        _directionMove = _animationCurve.Evaluate(_directionMoveLerpAnimation);
        if (_directionMoveLerpAnimation >= 0.7f || _lerp <= 0) {
            _directionMoveLerpAnimation = 1;
            _isAimingToRicochet = false;
        }
    }
    if (_isShineAnimation) {
        _shineLerp += dt * 5;
        const float c = engine::Mathf::Clamp01(_shineLerp);
        // The card dips before it grows: c = 0.5 gives 0.25 * -1 * 0.3 = -0.075, a scale of 0.925,
        // and c = 1 gives 0.3, a scale of 1.3.
        const float v = c * c * (4 * c - 3) * 0.3f;
        if (_selectedCard) {
            if (_selectedCard->cardView()) _selectedCard->cardView()->SetShineValue(v);
            _selectedCard->transform()->SetLocalScale(engine::Vector3(1 + v, 1 + v, 1 + v));
        }
        if (_shineLerp >= 1) {
            _isShineAnimation = false;
            _shineLerp = 0;
        }
    }
}

void Spinner::ZoneCheck(Card* card) {
    if (card->IsSelected) return;
    const float x = card->transform()->localPosition().x;
    if (!(x > SelectedZoneLeft() && x < SelectedZoneRight())) return;
    // Slowing depends on the cards passed, not on time. From 1, 36 entries leave 0.28; the 37th
    // gives 0.26 and starts the final phase, either damping or the ricochet swing.
    if (_lerp > 0.27f) _lerp -= 0.02f;
    if (_lerp <= 0.27f && !_isLittleSpinning && !_isAimingToRicochet) {
        _directionMoveLerpAnimation = 0;
        _isAimingToRicochet = _isArrowRicochet;
        _lastLerp = _animation;
        if (!_isArrowRicochet) _isLittleSpinning = true;
        // The card that starts the final phase is not selected here. With damping the next step
        // selects it if it is still in the zone; in a ricochet the earlier card stays selected.
        return;
    }
    if (_lerp > 0.27f || _isLittleSpinning) {
        if (_selectedCard && _selectedCard->cardView() && _selectedCard->cardView()->_shine)
            _selectedCard->cardView()->_shine->gameObject()->SetActive(false);
        if (_selectedCard) _selectedCard->IsSelected = false;
        _selectedCard = card;
        card->Select();
        ++_zoneEntries;
    }
}

bool Spinner::ArrowCheck(Card* card, float) {
    const float edge = SelectedZoneRight();
    const float x = card->transform()->localPosition().x;
    const float d = x - edge;
    // A card touches the arrow from 5 to 55 units left of the zone's right edge, and that distance
    // becomes the angle.
    if (!(d > -55 && d < -5)) return false;
    // The flag holds until ReleaseArrow, so a continuous push gives one tick and one sound. At a
    // _lerp of 0.35 or less no particles play.
    if (!_isArrowPush) {
        _isArrowPush = true;
        if (_lerp > 0.6f) {
            if (_arrowColliderParticle) _arrowColliderParticle->Play();
        } else if (_lerp > 0.35f) {
            if (_slowArrowColliderParticle) _slowArrowColliderParticle->Play();
        }
        if (_soundHolder) _soundHolder->PlayRouletteArrowTrigger();
        ++_arrowTicks;
    }
    _actualZ = edge - x;
    // Outside a ricochet the larger angle wins, so the arrow does not drop back while pushed.
    // During the swing it follows the card both ways, one step late.
    const float t = (!_isAimingToRicochet && _actualZ > _previousZ) ? _actualZ : _previousZ;
    SetArrowZ(t);
    _previousZ = _isAimingToRicochet ? _actualZ : std::max(_actualZ, _previousZ);
    return true;
}

void Spinner::ReleaseArrow(float dt) {
    _isArrowPush = false;
    // The arrow falls by 110 per second, so from 55 it needs half a second.
    _previousZ = std::max(0.0f, _previousZ - dt * 110);
    if (_previousZ > 0) SetArrowZ(_previousZ);
}

void Spinner::OnFinish() {
    // One finish per spin: the skip and the scheduled end may both ask for it.
    if (!_armed) {
        engine::Debug::LogWarning("The roulette has already finished");
        return;
    }
    _armed = false;
    // A skip after the strip has stopped would otherwise leave the scheduled finish pending, and
    // it could end a spin armed later.
    CancelInvoke("OnFinish");
    _isSpining = false;
    _isArrowPush = false;
    _isArrowRicochet = false;
    _isAimingToRicochet = false;
    _isLittleSpinning = false;
    _lerp = 0;
    _lastLerp = 0;
    _animation = 0;
    SetArrowZ(0);
    if (_selectedCard) _selectedCard->ResetCard();
    // Raised before the roulette is switched off: an initializer disabled along with it would have
    // dropped its subscription, and ClosePanelState would not run.
    OnCardSelectFinish.Raise();
    if (_roulette) _roulette->SetActive(false);
    if (BoxContainer* box = _boxContainer ? _boxContainer : BoxContainer::Instance) box->CloseLootBox();
    // The reward comes from the loot given to StartSpin, not from the selected card.
    if (_revardPanel) _revardPanel->OpenRevardPanel(_lootSOToOpen);
}

}  // namespace Tolvern::SpinRoulette

namespace Tolvern {

void SpinnerSkip::OnSpinnerStart() {
    Invoke("PopIn", [this] {
        _isScalingAnimation = true;
        _scalingLerp = 0;
    }, 0.2f);
}

void SpinnerSkip::OnPointerDown(engine::PointerEventData&) { Press(); }

void SpinnerSkip::Press() {
    if (_backgroundPanel) {
        _backgroundPanel->anchoredPosition.x = _leftCornerFinish.x;
        _backgroundPanel->sizeDelta.x = _leftCornerFinish.y;
    }
    _isTimerStart = true;
}

void SpinnerSkip::OnButtonPush() {
    if (_backgroundPanel) {
        _backgroundPanel->anchoredPosition.x = _leftCornerStart.x;
        _backgroundPanel->sizeDelta.x = _leftCornerStart.y;
    }
    _isTimerStart = false;
    _timerLerp = 0;
    FillView(0);
}

void SpinnerSkip::FillView(float value) {
    if (_filler) _filler->fillAmount = value;
}

void SpinnerSkip::Update() {
    const float dt = engine::Time::deltaTime();
    if (_isScalingAnimation) {
        _scalingLerp += dt * 5;
        const float s = TavrinTween::TTween::OutBack(_scalingLerp, 1.5f);
        transform()->SetLocalScale(engine::Vector3(s, s, s));
        if (_scalingLerp >= 1) {
            _isScalingAnimation = false;
            _scalingLerp = 0;
        }
    }
    if (!_isTimerStart) return;
    // Release is polled, and either the mouse button or a touch keeps the hold going. Letting go
    // early clears the progress, so a new press starts from 0.
    if (!engine::Input::GetMouseButton(0) && engine::Input::touchCount() == 0) {
        OnButtonPush();
        return;
    }
    _timerLerp += dt * _fillSpeed;
    FillView(_timerLerp);
    if (_timerLerp >= 1) {
        // Clears the timer before the finish, so the next frame does not ask for it again.
        OnButtonPush();
        transform()->SetLocalScale(engine::Vector3(0, 0, 0));
        if (_spinner) _spinner->OnFinish();
    }
}

void SpinnerSkip::OnDisable() { transform()->SetLocalScale(engine::Vector3(0, 0, 0)); }

}  // namespace Tolvern
