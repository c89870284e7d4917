%{
// Placeholder grammar, replaced by the chart grammar.
int yylex();
void yyerror(const char*);
%}
%token NAME
%%
grafcet: NAME ;
%%
int yylex() { return 0; }
void yyerror(const char*) {}
