// Names shared by the PLCopen export and import: the standard's namespaces,
// and kvq's own additional data, which restores what PLCopen has no place
// for (a step's kind, exact texts, whether a signal is an event, the
// assertions).
//
// kvq's data lives in addData elements named after what they hold, each
// holding one element of kvq's namespace:
//   POU:        <kvq:chart module="NAME"/>         the chart's module name
//   step:       <kvq:step number="N" type="MS"/>   when the name or initialStep cannot say it
//   transition: <kvq:transition receptivity="TEXT"/>  when the inline ST does not read back as it
//   action:     <kvq:action condition="TEXT" output="INDEX"/>  its condition; an output index
//               that designates no output
//   variable:   <kvq:signal type="event"/>         any type other than bool
//   comment:    <kvq:assertions><kvq:assertion text="TEXT"/>...</kvq:assertions>
#ifndef KVQ_INTEROP_PLCOPEN_NOMS_H
#define KVQ_INTEROP_PLCOPEN_NOMS_H

namespace plcopen {

// kvq writes 2.01; it reads 2.01, 2.00 and the older namespace some tools
// still write, whose SFC elements are the same.
constexpr const char* espace_tc6 = "http://www.plcopen.org/xml/tc6_0201";
constexpr const char* espace_tc6_200 = "http://www.plcopen.org/xml/tc6_0200";
constexpr const char* espace_tc6_ancien = "http://www.plcopen.org/xml/tc6.xsd";
constexpr const char* espace_xhtml = "http://www.w3.org/1999/xhtml";
constexpr const char* espace_kvq = "urn:kvq:grafcet";

// The name attribute of each addData/data element kvq writes.
constexpr const char* donnee_chart = "urn:kvq:grafcet:chart";
constexpr const char* donnee_etape = "urn:kvq:grafcet:step";
constexpr const char* donnee_transition = "urn:kvq:grafcet:transition";
constexpr const char* donnee_action = "urn:kvq:grafcet:action";
constexpr const char* donnee_signal = "urn:kvq:grafcet:signal";
constexpr const char* donnee_assertions = "urn:kvq:grafcet:assertions";

// PLCopen units per grid cell; a link unit is a twentieth of a cell.
constexpr long unites_par_case = 40;

}  // namespace plcopen

#endif
