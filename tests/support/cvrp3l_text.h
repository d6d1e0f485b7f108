#pragma once

#include <string>

namespace halvane::test {

// Three customers whose demands are listed out of order: customer 1 gets
// packs 0 and 1, customer 2 pack 2 (it fits only turned about the vertical),
// customer 3 packs 3 and 4 of one type; masses are fractional and the
// customers' coordinates make distances that round up and down.
inline const std::string tiny3l =
    "Name\t\t\ttiny\n"
    "Number_of_Customers\t3\n"
    "Number_of_Items\t\t5\n"
    "Number_of_ItemTypes\t4\n"
    "Number_of_Vehicles\t2\n"
    "TimeWindows\t\t0\n"
    "Dist_type   descartes\n"
    "\n"
    "VEHICLE\n"
    "Mass_Capacity\t\t20.5\n"
    "CargoSpace_Length\t10\n"
    "CargoSpace_Width\t5\n"
    "CargoSpace_Height\t6\n"
    "Wheelbase\t\t8\n"
    "Max_Mass_FrontAxle\t50\n"
    "Max_Mass_RearAxle\t82\n"
    "Distance_FrontAxle_CargoSpace\t4\n"
    "\n"
    "CUSTOMERS\n"
    "i\tx\ty\tDemand\tReadyTime\tDueDate\tServiceTime\tDemandedMass\tDemandedVolume\n"
    "0\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "1\t3\t4\t2\t0\t0\t0\t18.17\t126\n"
    "2\t1\t1\t1\t0\t0\t0\t1\t100\n"
    "3\t2.5\t3\t2\t0\t0\t0\t0.67\t2\n"
    "\n"
    "ITEMS\n"
    "Type\tLength\tWidth\tHeight\tMass\tFragility\tLoadBearingStrength\n"
    "Bx1\t4\t5\t6\t7.67\t1\t0.5\n"
    "Bx2\t2\t3\t1\t10.50\t0\t1.2\n"
    "Bx3\t5\t10\t2\t1\t0\t1.2\n"
    "Bx4\t1\t1\t1\t0.333\t1\t0.1\n"
    "\n"
    "DEMANDS PER CUSTOMER\n"
    "i\tType Quantity\n"
    "2\tBx3 1\t\n"
    "1\tBx1 1\tBx2 1\t\n"
    "3\tBx4 2\t";

} // namespace halvane::test
