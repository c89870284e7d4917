// The chart scanner's class, gtFlexLexer, for code outside the generated
// scanner.
#ifndef KVQ_GTFILE_GT_LEXER_H
#define KVQ_GTFILE_GT_LEXER_H

#undef yyFlexLexer
#define yyFlexLexer gtFlexLexer
#include <FlexLexer.h>
#undef yyFlexLexer

#endif
