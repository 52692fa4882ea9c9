/* A driver's worth of C as the kernel writes it: decisions of every kind,
 * K&R, macros around heads, #if branches that each open a brace. */
#include <linux/module.h>

static int probe(struct device *dev, const char *name)
{
	int ret = 0;

	if (!dev || !name)
		return -ENODEV;
	switch (dev->kind) {
	case 1:
		ret = 1;
		break;
	case 2:
	case 3:
		ret = dev->flags & 1 ? 2 : 3;
		break;
	default:
		break;
	}
	for (i = 0; i < 16; i++)
		buf[i] = '"';
	while (ret > 0 && dev->busy)
		ret--;
	do {
		ret++;
	} while (ret < 0);
	return ret;
}

int old_style(a, b)
int a;
char *b;
{
	if (a && b)
		return a;
	return 0;
}

static __always_inline int fast(int x)
{
	return x > 0 ? x : -x;
}

SYSCALL_DEFINE2(thing, int, a, int, b)
{
	if (a)
		return b;
	return 0;
}

static int branches(int v)
{
#ifdef CONFIG_FOO
	if (v) {
#else
	if (!v) {
#endif
		v++;
	}
	return v;
}

static void *s_start(struct seq_file *m, loff_t *pos)
	__acquires(RCU)
{
	rcu_read_lock();
	return *pos ? NULL : m;
}

static const struct file_operations fops = {
	.open = probe,
	.read = NULL,
};
