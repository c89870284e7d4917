/* Grammar of the chart file. The actions are one-liners: each builds one
   value through the small functions of gt_grammar_actions.h and writes the
   reduction's trace line. Tokens carry no value; actions that need a token's
   text read it from the scanner right after the token was shifted. */
%code requires {
#include <deque>
#include <string>
#include <vector>
#include "gtfile/gt_grammar_values.h"
#include "model/gt_norm.h"
}

%code {
#include "gtfile/gt_grammar_actions.h"
#include "gtfile/parse_gt.h"

/* The stack starts with room for 200 states and may grow to 10000. */
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000
}

%define api.prefix {gt}
%define parse.error verbose

%union {
    int entier;
    long coordonnee;
    std::string* texte;
    gt_declaration_variables* declaration;
    std::vector<gt_declaration_variables>* declarations;
    gt_etape_lue* etape;
    std::deque<tpen_etape>* etapes;
    gt_action_lue* action;
    std::vector<tpen_action>* actions;
    gt_transition_lue* transition;
    std::vector<tpe_transition>* transitions;
    std::vector<int>* entiers;
    gt_lien_lu* lien;
    std::deque<lien_graphique>* liens;
    gt_lien_elem_lu* lien_elem;
    std::vector<lien_graphique_elem>* liens_elem;
    std::vector<long>* graphique;
    std::vector<long>* coordonnees;
    std::vector<std::string>* textes;
}

%token END_OF_INPUT 0 "$end"
%token I_S N_S M_S B_M_S E_M_S E_S E_I_S S_E_S S_E_I_S
%token DEUX_POINTS VIRGULE O_R A_N_D N_O_T P_R_E
%token PARENTHESE_OUVRANTE PARENTHESE_FERMANTE
%token NAME INPUT ENDINPUT OUTPUT ENDOUTPUT STEP ENDSTEP ACTION ENDACTION
%token TRANSITION ENDTRANSITION TO FROM LIGNE ENDLIGNE LINK ENDLINKTABLE
%token BEGINLINK CONVERGENCE DIVERGENCE ENDLINK ASSERTION ENDASSERTION
%token IDENTS IDENTT NUMBER WORD STRING BOOL EVENT

%type <entier> xpos_etape ypos_etape type_etape ident_etape ident_output qualificatif
%type <entier> ident_transition xpos_transition ypos_transition
%type <coordonnee> coord lcoord
%type <texte> nom_module identword chaine_condition_recep assertion
%type <declaration> inoutput
%type <declarations> def_inputs def_outputs liste_inoutput
%type <etapes> liste_steps
%type <etape> step
%type <actions> l_actions_associees
%type <action> action_associee
%type <transitions> def_transitions liste_transitions
%type <transition> transition
%type <entiers> liste_etapes_p liste_etapes_s sous_liste_etapes
%type <liens> def_liens_graphiques liste_liens_graphiques
%type <lien> lien_graph
%type <liens_elem> liste_liens_graphiques_elem
%type <lien_elem> lien_graph_elem
%type <graphique> graphique
%type <coordonnees> suite_graphique
%type <textes> def_assertions liste_assertion

%destructor { delete $$; } <texte> <declaration> <declarations> <etapes>
%destructor { delete $$; } <actions> <transitions> <entiers>
%destructor { delete $$; } <liens> <liens_elem> <graphique>
%destructor { delete $$; } <coordonnees> <textes>
%destructor { gt_release(*$$); } <etape> <action> <transition> <lien> <lien_elem>

%start grafcet

%%

grafcet: entete corps { gt_trace<1, 1>("grafcet cree"); } ;

entete: NAME nom_module def_inputs def_outputs { gt_entete($2, $3, $4); gt_trace<2, 1>("entete et table bdd cree"); } ;

nom_module: WORD { $$ = gt_token_unquoted(); gt_trace_token<3, 1>(); } ;

def_inputs: INPUT liste_inoutput ENDINPUT { $$ = $2; gt_trace<4, 1>("definition de la liste des inputs"); } ;

liste_inoutput: %empty { $$ = new std::vector<gt_declaration_variables>; gt_trace<5, 1>("liste inoutput vide"); }
    | liste_inoutput inoutput { $$ = gt_append($1, $2); gt_trace<5, 2>("ajoute inoutput liste"); } ;

inoutput: identword DEUX_POINTS BOOL { $$ = gt_declaration("bool", $1); gt_trace<6, 1>("input/output bool"); }
    | identword DEUX_POINTS EVENT { $$ = gt_declaration("event", $1); gt_trace<6, 2>("input/output event"); } ;

identword: STRING { $$ = gt_token_unquoted(); gt_trace_token<7, 1>(); } ;

def_outputs: OUTPUT liste_inoutput ENDOUTPUT { $$ = $2; gt_trace<8, 1>("definition de la liste des outputs"); } ;

corps: def_steps def_transitions def_liens_graphiques def_assertions { gt_corps($2, $3, $4); gt_trace<9, 1>("corps cree"); } ;

def_steps: STEP liste_steps ENDSTEP { gt_etapes($2); gt_trace<10, 1>("definition table etape"); } ;

liste_steps: %empty { $$ = new std::deque<tpen_etape>; gt_trace<11, 1>("generation liste vide d'etapes"); }
    | liste_steps step { $$ = gt_append($1, $2); gt_trace<11, 2>("ajoute etape liste"); } ;

step: type_etape ident_etape xpos_etape ypos_etape ACTION l_actions_associees ENDACTION { $$ = gt_etape($1, $2, $3, $4, $6); gt_trace<12, 1>("genere etape"); }
    | type_etape ident_etape xpos_etape ypos_etape { $$ = gt_etape($1, $2, $3, $4, nullptr); gt_trace<12, 2>("genere etape"); } ;

xpos_etape: NUMBER { $$ = gt_token_number(); gt_trace_token<13, 1>(); } ;

ypos_etape: NUMBER { $$ = gt_token_number(); gt_trace_token<14, 1>(); } ;

type_etape: I_S { $$ = code_etape::IS; gt_trace<15, 1>("etape de type IS"); }
    | N_S { $$ = code_etape::NS; gt_trace<15, 2>("etape de type NS"); }
    | M_S { $$ = code_etape::MS; gt_trace<15, 3>("etape de type MS"); }
    | B_M_S { $$ = code_etape::BMS; gt_trace<15, 4>("etape de type BMS"); }
    | E_M_S { $$ = code_etape::EMS; gt_trace<15, 5>("etape de type EMS"); }
    | E_S { $$ = code_etape::ES; gt_trace<15, 5>("etape de type ES"); }
    | E_I_S { $$ = code_etape::EIS; gt_trace<15, 5>("etape de type EIS"); }
    | S_E_S { $$ = code_etape::SES; gt_trace<15, 5>("etape de type SES"); }
    | S_E_I_S { $$ = code_etape::SEIS; gt_trace<15, 5>("etape de type SEIS"); } ;

ident_etape: NUMBER { $$ = gt_token_number(); gt_trace_token<16, 2>(); } ;

l_actions_associees: %empty { $$ = new std::vector<tpen_action>; gt_trace<17, 1>("generation liste vide d'actions associee"); }
    | l_actions_associees action_associee { $$ = gt_append($1, $2); gt_trace<17, 2>("ajoute action liste (actions associees)"); } ;

action_associee: ident_output qualificatif DEUX_POINTS chaine_condition_recep { $$ = gt_action($1, $2, $4); gt_trace<18, 1>("reconnaissance action associee"); } ;

ident_output: NUMBER { $$ = gt_token_number(); gt_trace_token<19, 1>(); } ;

qualificatif: STRING { $$ = gt_token_qualificatif(); gt_trace_token<19, 2>(); } ;

chaine_condition_recep: STRING { $$ = gt_token_unquoted(); gt_trace_token<20, 1>(); } ;

def_transitions: TRANSITION liste_transitions ENDTRANSITION { $$ = $2; gt_trace<24, 1>("definition table transition"); } ;

liste_transitions: %empty { $$ = new std::vector<tpe_transition>; gt_trace<25, 1>("generation liste de transition vide"); }
    | transition { $$ = gt_append(new std::vector<tpe_transition>, $1); gt_trace<25, 2>("ajoute transition liste"); }
    | liste_transitions VIRGULE transition { $$ = gt_append($1, $3); gt_trace<25, 3>("ajoute transition liste"); } ;

transition: ident_transition xpos_transition ypos_transition FROM liste_etapes_p TO liste_etapes_s DEUX_POINTS chaine_condition_recep { $$ = gt_transition($1, $2, $3, $5, $7, $9); gt_trace<26, 1>("genere transition avec receptivite"); } ;

ident_transition: NUMBER { $$ = gt_token_number(); gt_trace_token<27, 1>(); } ;

xpos_transition: NUMBER { $$ = gt_token_number(); gt_trace_token<28, 1>(); } ;

ypos_transition: NUMBER { $$ = gt_token_number(); gt_trace_token<29, 1>(); } ;

liste_etapes_p: %empty { $$ = new std::vector<int>; gt_trace<30, 1>("generation liste des etapes preced vide"); }
    | PARENTHESE_OUVRANTE sous_liste_etapes PARENTHESE_FERMANTE { $$ = $2; gt_trace<30, 3>("inclue sous-liste etapes"); } ;

liste_etapes_s: %empty { $$ = new std::vector<int>; gt_trace<31, 1>("generation liste des etapes suiv vide"); }
    | PARENTHESE_OUVRANTE sous_liste_etapes PARENTHESE_FERMANTE { $$ = $2; gt_trace<31, 3>("inclue sous-liste etapes"); } ;

sous_liste_etapes: sous_liste_etapes VIRGULE ident_etape { $$ = gt_append_value($1, $3); gt_trace<32, 1>("ajoute etape sous-liste"); }
    | ident_etape { $$ = gt_append_value(new std::vector<int>, $1); gt_trace<32, 2>("creation etape sous-liste"); } ;

def_liens_graphiques: LINK liste_liens_graphiques ENDLINKTABLE { $$ = $2; gt_trace<34, 1>("definition table liens graphiques"); } ;

liste_liens_graphiques: %empty { $$ = new std::deque<lien_graphique>; gt_trace<35, 1>("generation liste lien graphiques vide"); }
    | liste_liens_graphiques lien_graph { $$ = gt_append($1, $2); gt_trace<35, 2>("ajoute lien liste"); } ;

lien_graph: BEGINLINK CONVERGENCE liste_liens_graphiques_elem ENDLINK { $$ = gt_lien(code_jonction::convergence, $3); gt_trace<36, 1>("genere lien graphique de convergence"); }
    | BEGINLINK DIVERGENCE liste_liens_graphiques_elem ENDLINK { $$ = gt_lien(code_jonction::divergence, $3); gt_trace<36, 2>("genere lien graphique de divergence"); } ;

liste_liens_graphiques_elem: lien_graph_elem { $$ = gt_first($1, 2); gt_trace<37, 1>("generation liste lien graphiques elem"); }
    | liste_liens_graphiques_elem lien_graph_elem { $$ = gt_append($1, $2); gt_trace<37, 2>("ajoute lien elem liste"); } ;

lien_graph_elem: IDENTS ident_etape graphique { $$ = gt_lien_elem(code_element::etape, $2, $3); gt_trace<38, 1>("genere lien graphique elementaire"); }
    | IDENTT ident_transition graphique { $$ = gt_lien_elem(code_element::transition, $2, $3); gt_trace<38, 2>("genere lien graphique elementaire"); } ;

graphique: LIGNE coord coord coord coord suite_graphique ENDLIGNE { $$ = gt_graphique($2, $3, $4, $5, $6); gt_trace<39, 1>("genere graphique"); } ;

suite_graphique: %empty { $$ = new std::vector<long>; gt_trace<40, 1>("generation liste couple entier vide"); }
    | suite_graphique lcoord lcoord { $$ = gt_append_pair($1, $2, $3); gt_trace<40, 2>("add couple liste"); } ;

coord: NUMBER { $$ = gt_token_number(); gt_trace<41, 1>(" coordonnee"); } ;

lcoord: NUMBER { $$ = gt_token_number(); gt_trace<41, 2>(" lcoordonnee"); } ;

def_assertions: ASSERTION liste_assertion ENDASSERTION { $$ = $2; gt_trace<42, 1>("definition table des assertions"); } ;

liste_assertion: %empty { $$ = new std::vector<std::string>; gt_trace<43, 1>("cree liste assertion vide"); }
    | assertion { $$ = gt_append(new std::vector<std::string>, $1); gt_trace<43, 2>("cree liste assertion"); }
    | liste_assertion VIRGULE assertion { $$ = gt_append($1, $3); gt_trace<43, 3>("ajoute assertion liste"); } ;

assertion: chaine_condition_recep { $$ = $1; gt_trace<44, 1>("assertion"); } ;

%%
