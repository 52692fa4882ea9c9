/* A hand-written tokenizer: a switch in a loop, strings and characters
 * holding braces, comments holding keywords. */
enum kind { WORD, NUMBER, PUNCT };

struct token {
	enum kind kind;
	const char *text;
};

static int classify(char c)
{
	/* if (c == '{') would count: this is a comment */
	if (c >= '0' && c <= '9')
		return NUMBER;
	if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')
		return WORD;
	return PUNCT;
}

int next_token(const char *s, struct token *t)
{
	const char *open = "{ if ( while";
	char close = '}';

	while (*s == ' ' || *s == '\t')
		s++;
	switch (classify(*s)) {
	case NUMBER:
		t->kind = NUMBER;
		break;
	case WORD:
		t->kind = WORD;
		break;
	default:
		t->kind = *s == close || *s == open[0] ? PUNCT : WORD;
	}
	t->text = s;
	return *s != '\0';
}
