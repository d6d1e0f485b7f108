/*
 * Keeps one set of run parameters as plain fields with defaults, read and written through getter
 * and setter pairs. The setters for keys listed in keyRanges, apart from the truck size, pull a
 * value to the nearer bound through clamp16; others apply a limit written in place or store what
 * they get. No setter reports that it changed a value, so a caller that needs to know must compare
 * with the getter afterwards. The setters work independently of each other and may be called in
 * any order. A derived class can store counts past the limits, so the getters alone do not prove a
 * range.
 */
#pragma once

#include "base/triple.h"
#include "params/flags.h"
#include "params/key_ranges.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace halvane {

// All user parameters, with their defaults and clamping setters. The World
// carries a second record of the same kind: the copy the evolution reads.
class Setup {
public:
    static constexpr std::size_t maxFileName = 127;

    const std::string& getFileName() const { return fileName_; }
    // "nofile" (exactly) empties the name; longer names are cut to 127 characters.
    void setFileName(std::string_view name);

    double getAfter() const { return after_; }
    // There is a lower bound only: 0.5 is stored as 1.0, while 1000.0 stays.
    void setAfter(double v) { after_ = v < 1.0 ? 1.0 : v; }
    double getAlpha() const { return alpha_; }
    // The lower bound is above zero, so 0 becomes 0.0001; 3.0 becomes 1.0.
    void setAlpha(double v) { alpha_ = v < 0.0001 ? 0.0001 : (v > 1.0 ? 1.0 : v); }
    double getSigma() const { return sigma_; }
    // Stored unchecked, zero and negative values included.
    void setSigma(double v) { sigma_ = v; }

    int16_t getCities() const { return cities_; }
    // The clamp sees only what is left after conversion to 16 bits: 200 becomes 128, but a 32-bit
    // 65541 arrives as 5 and is kept. A caller with a wider number must bound it before the call.
    // The same goes for the other 16-bit setters.
    void setCities(int16_t v) { cities_ = clamp16(v, clampedRange("Cities")); }
    int16_t getDisturb() const { return disturb_; }
    void setDisturb(int16_t v) { disturb_ = v < 0 ? 0 : v; }
    int16_t getMatePoolSize() const { return matePoolSize_; }
    // Only the top is limited: 600 becomes 512, while zero and negative sizes are stored as given.
    void setMatePoolSize(int16_t v) { matePoolSize_ = v > 512 ? 512 : v; }
    int16_t getMaxIndividuals() const { return maxIndividuals_; }
    void setMaxIndividuals(int16_t v) {
        maxIndividuals_ = clamp16(v, clampedRange("MaxIndividuals"));
    }
    int16_t getGenerationLag() const { return generationLag_; }
    void setGenerationLag(int16_t v) { generationLag_ = v; }
    int16_t getOrOpt() const { return orOpt_; }
    void setOrOpt(int16_t v) { orOpt_ = clamp16(v, clampedRange("OrOpt")); }
    int16_t getPopulations() const { return populations_; }
    // The argument is ignored, so whatever is asked for, one population is stored; only
    // setRawCounts can store another count.
    void setPopulations(int16_t) { populations_ = 1; }
    int16_t getTrucks() const { return trucks_; }
    void setTrucks(int16_t v) { trucks_ = clamp16(v, clampedRange("Trucks")); }
    // The nearest cities GRANULAR's moves link a city to.
    static constexpr int16_t defaultNeighbours = 10;
    int16_t getNeighbours() const { return neighbours_; }
    // The upper bound of 127 is one below the highest Cities value, 128: the number of other
    // cities a city can have at that size.
    void setNeighbours(int16_t v) { neighbours_ = clamp16(v, clampedRange("Neighbours")); }
    // The cities a ruin and recreate removes on average.
    static constexpr int16_t defaultRuinSize = 10;
    int16_t getRuinSize() const { return ruinSize_; }
    void setRuinSize(int16_t v) { ruinSize_ = clamp16(v, clampedRange("RuinSize")); }
    // The percentage of a raised pack's base that SUPPORT wants resting on packs.
    static constexpr int16_t defaultSupportShare = 75;
    int16_t getSupportShare() const { return supportShare_; }
    void setSupportShare(int16_t v) { supportShare_ = clamp16(v, clampedRange("SupportShare")); }

    // The trucks of a fleet, 0 for the Trucks key's count. In a fleet a truck
    // may stay empty and a route may serve one city.
    int16_t getFleet() const { return fleet_; }
    // Zero is inside the range, so a negative value becomes 0 and selects the count of the Trucks
    // key rather than a fleet of one.
    void setFleet(int16_t v) { fleet_ = clamp16(v, clampedRange("Fleet")); }

    uint32_t getFlags() const { return flags_; }
    // Replaces the whole word, so the default flags are lost unless the new word contains them;
    // setFlags adds to what is there.
    void setFlagWord(uint32_t word) { flags_ = word; }
    // True when at least one bit of the mask is set, and false for an empty mask. To ask whether
    // several flags are all set, compare getFlags() & mask with mask.
    bool testFlags(uint32_t mask) const { return (flags_ & mask) != 0; }
    void setFlags(uint32_t mask) { flags_ |= mask; }
    void clearFlags(uint32_t mask) { flags_ &= ~mask; }
    // Flips each flag of the mask separately, so a mask with one set and one clear flag swaps
    // their states; a second call with the same mask restores the word.
    void toggleFlags(uint32_t mask) { flags_ ^= mask; }

    int32_t getStopAtGeneration() const { return stopAtGeneration_; }
    void setStopAtGeneration(int32_t v) { stopAtGeneration_ = v < 0 ? 0 : v; }

    uint16_t getCyclic() const { return cyclic_; }
    // Unsigned and unchecked: a negative number converted on the way in wraps, so -1 would be
    // stored as 65535.
    void setCyclic(uint16_t v) { cyclic_ = v; }
    uint16_t getHeuristicMutation() const { return heuristicMutation_; }
    void setHeuristicMutation(uint16_t v) { heuristicMutation_ = v; }
    uint16_t getHeuristicPack() const { return heuristicPack_; }
    void setHeuristicPack(uint16_t v) { heuristicPack_ = v; }
    uint16_t getInvertAssignMutation() const { return invertAssignMutation_; }
    void setInvertAssignMutation(uint16_t v) { invertAssignMutation_ = v; }
    uint16_t getInversion() const { return inversion_; }
    void setInversion(uint16_t v) { inversion_ = v; }
    uint16_t getLocation() const { return location_; }
    void setLocation(uint16_t v) { location_ = v; }
    uint16_t getMigration() const { return migration_; }
    // The cap is the highest int16_t, so the stored value can be converted to a signed 16-bit
    // number without turning negative.
    void setMigration(uint16_t v) { migration_ = v > 32767 ? 32767 : v; }
    uint16_t getOrder() const { return order_; }
    void setOrder(uint16_t v) { order_ = v; }
    uint16_t getOrientation() const { return orientation_; }
    void setOrientation(uint16_t v) { orientation_ = v; }
    uint16_t getPMX() const { return pmx_; }
    void setPMX(uint16_t v) { pmx_ = v; }
    uint16_t getSwap() const { return swap_; }
    void setSwap(uint16_t v) { swap_ = v; }
    uint16_t getSwapAssignMutation() const { return swapAssignMutation_; }
    void setSwapAssignMutation(uint16_t v) { swapAssignMutation_ = v; }
    uint16_t getTAP() const { return tap_; }
    void setTAP(uint16_t v) { tap_ = v; }
    uint16_t getTranslocAssignMutation() const { return translocAssignMutation_; }
    void setTranslocAssignMutation(uint16_t v) { translocAssignMutation_ = v; }
    uint16_t getTranslocation() const { return translocation_; }
    void setTranslocation(uint16_t v) { translocation_ = v; }
    uint16_t getRuin() const { return ruin_; }
    void setRuin(uint16_t v) { ruin_ = v; }
    uint16_t getEAX() const { return eax_; }
    void setEAX(uint16_t v) { eax_ = v; }
    int16_t getSavings() const { return savings_; }
    // The range 0 to 1 makes this a switch kept as a number: 7 is stored as 1 and -2 as 0.
    // Settled, Focus, ThreeOpt, CargoVolume and MassCheck work the same way.
    void setSavings(int16_t v) { savings_ = clamp16(v, clampedRange("Savings")); }
    int16_t getSettled() const { return settled_; }
    void setSettled(int16_t v) { settled_ = clamp16(v, clampedRange("Settled")); }
    int16_t getFocus() const { return focus_; }
    void setFocus(int16_t v) { focus_ = clamp16(v, clampedRange("Focus")); }
    int16_t getThreeOpt() const { return threeOpt_; }
    void setThreeOpt(int16_t v) { threeOpt_ = clamp16(v, clampedRange("ThreeOpt")); }
    int16_t getDiversity() const { return diversity_; }
    void setDiversity(int16_t v) { diversity_ = clamp16(v, clampedRange("Diversity")); }
    int16_t getCargoVolume() const { return cargoVolume_; }
    void setCargoVolume(int16_t v) { cargoVolume_ = clamp16(v, clampedRange("CargoVolume")); }
    // The placements a whole-truck loading may try in its bounded tree search
    // once the quick attempts leave a truck one or two packs short (0 = none).
    int16_t getLoadingTree() const { return loadingTree_; }
    // Negative values become 0, which turns the search off; values above 10000 are cut to it.
    void setLoadingTree(int16_t v) { loadingTree_ = clamp16(v, clampedRange("LoadingTree")); }
    int16_t getMassCheck() const { return massCheck_; }
    void setMassCheck(int16_t v) { massCheck_ = clamp16(v, clampedRange("MassCheck")); }
    uint16_t getSplit() const { return split_; }
    void setSplit(uint16_t v) { split_ = v; }
    uint16_t getEliminate() const { return eliminate_; }
    void setEliminate(uint16_t v) { eliminate_ = v; }
    uint16_t getXOver() const { return xOver_; }
    void setXOver(uint16_t v) { xOver_ = v; }

    const Triple& getTruckSize() const { return truckSize_; }
    // Does not apply the TruckSize range, so the caller must bring edges that are already within
    // it.
    void setTruckSize(const Triple& v) { truckSize_ = v; }

    int16_t getMixer() const { return mixer_; }
    void setMixer(int16_t v) { mixer_ = v; }
    int16_t getNiche() const { return niche_; }
    void setNiche(int16_t v) { niche_ = v; }
    double getStartTemperature() const { return startTemperature_; }
    void setStartTemperature(double v) { startTemperature_ = v; }
    double getAnnealFactor() const { return annealFactor_; }
    void setAnnealFactor(double v) { annealFactor_ = v; }

protected:
    // The World's counts of what is in use bypass the clamps.
    void setRawCounts(int16_t cities, int16_t trucks, int16_t populations) {
        // Counts that the public setters would change are kept here: 0 trucks stays 0, where
        // setTrucks(0) would store 1. A later call of a public setter clamps again, so it would
        // undo such a count.
        cities_ = cities;
        trucks_ = trucks;
        populations_ = populations;
    }

private:
    // Clamps in 32 bits because the bounds of a Range are 32-bit. The cast back loses nothing as
    // long as both bounds fit int16_t, which holds for the entries of keyRanges; a new key with a
    // higher bound, such as 40000, would need a wider field and setter. The lowest bound must not
    // exceed the highest, as std::clamp requires.
    static int16_t clamp16(int16_t v, Range range) {
        return static_cast<int16_t>(std::clamp<int32_t>(v, range.lowest, range.highest));
    }

    std::string fileName_;
    // Initializers do not pass through the setters, so a changed default must be kept within its
    // key's range by hand.
    double after_ = 1.0;
    double alpha_ = 0.05;
    double sigma_ = 5.0;
    int16_t cities_ = 30;
    int16_t disturb_ = 5;
    int16_t matePoolSize_ = 100;
    int16_t maxIndividuals_ = 30;
    int16_t generationLag_ = 0;
    int16_t orOpt_ = 0;
    int16_t populations_ = 1;
    int16_t trucks_ = 1;
    int16_t neighbours_ = defaultNeighbours;
    int16_t ruinSize_ = defaultRuinSize;
    int16_t supportShare_ = defaultSupportShare;
    int16_t fleet_ = 0;
    // Together these make 0xA013. PACKING is not among them, so a fresh Setup routes without
    // packing until that flag is set.
    uint32_t flags_ = flag::MIDDLE | flag::RET2DEP | flag::DUPES | flag::ROUTING | flag::FINDSUP;
    int32_t stopAtGeneration_ = 0;
    uint16_t cyclic_ = 10;
    uint16_t heuristicMutation_ = 0;
    uint16_t heuristicPack_ = 0;
    uint16_t invertAssignMutation_ = 0;
    uint16_t inversion_ = 10;
    uint16_t location_ = 10;
    uint16_t migration_ = 0;
    uint16_t order_ = 10;
    uint16_t orientation_ = 10;
    uint16_t pmx_ = 10;
    uint16_t swap_ = 10;
    uint16_t swapAssignMutation_ = 10;
    uint16_t tap_ = 10;
    uint16_t translocAssignMutation_ = 0;
    uint16_t translocation_ = 10;
    uint16_t ruin_ = 0;
    uint16_t eax_ = 0;
    uint16_t split_ = 0;
    uint16_t eliminate_ = 0;
    int16_t savings_ = 0;
    int16_t massCheck_ = 0;
    int16_t cargoVolume_ = 0;
    int16_t loadingTree_ = 0;
    int16_t settled_ = 0;
    int16_t diversity_ = 0;
    int16_t focus_ = 0;
    int16_t threeOpt_ = 0;
    uint16_t xOver_ = 10;
    // These edges give a volume of 45000000, far beyond 16 bits; with edges near the upper bound
    // of 32767 the product needs 64 bits.
    Triple truckSize_{500, 300, 300};
    int16_t mixer_ = 0;
    int16_t niche_ = 0;
    double startTemperature_ = 100.0;
    double annealFactor_ = 0.95;
};

} // namespace halvane
